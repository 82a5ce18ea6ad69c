#pragma once

#include <QString>

namespace tickvale {

// The palettes name "Georgia" and "Menlo", which Linux desktops rarely have. Their open
// stand-ins ship inside the application, with their licences, and take those names wherever the
// real fonts are missing.
struct BundledFonts {
  static const QString kSerifStandIn;
  static const QString kMonospaceStandIn;

  // Loads the bundled faces and maps the palette's names to them; returns false when a face is
  // missing from the resources. Safe to call more than once.
  static bool install();
};

}  // namespace tickvale
