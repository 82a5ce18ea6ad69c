#pragma once

#include <QString>

#include "core/models/settings_enums.h"

namespace tickvale {

// The palettes name "Georgia" and "Menlo", which Linux desktops rarely have. Their open
// stand-ins ship inside the application, with their licences, and take those names wherever the
// real fonts are missing.
struct BundledFonts {
  static const QString kSerifStandIn;
  static const QString kMonospaceStandIn;

  // Loads the faces standing in for a palette's font family and maps its name to them, the
  // first time the family is asked for: a window in the system's font reads no font file.
  // Returns false when the family is one of ours and no face of it could be loaded.
  static bool installFor(const QString& paletteFamily);
  // The family a style's name is written in where the user picks a style (its palette's font,
  // empty for the system's), with its faces ready before that style has ever been applied.
  static QString forStyleLabel(AppVisualStyle style);
};

}  // namespace tickvale
