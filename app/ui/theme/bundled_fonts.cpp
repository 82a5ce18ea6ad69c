#include "ui/theme/bundled_fonts.h"

#include <QDirIterator>
#include <QFont>
#include <QFontDatabase>
#include <QHash>

#include "ui/theme/tickvale_palette.h"

namespace tickvale {

const QString BundledFonts::kSerifStandIn = QStringLiteral("PT Serif");
const QString BundledFonts::kMonospaceStandIn = QStringLiteral("DejaVu Sans Mono");

bool BundledFonts::installFor(const QString& paletteFamily) {
  static const QHash<QString, QString> standIns{{QStringLiteral("Georgia"), kSerifStandIn},
                                                {QStringLiteral("Menlo"), kMonospaceStandIn}};
  static QHash<QString, bool> installed;
  const auto standIn = standIns.constFind(paletteFamily);
  if (standIn == standIns.cend()) return true;
  // A failed load is remembered as well and is not tried again.
  if (const auto done = installed.constFind(paletteFamily); done != installed.cend()) return *done;
  // The faces of a family sit in a folder named after the palette's name for it.
  bool allLoaded = true;
  int faces = 0;
  QDirIterator files(QStringLiteral(":/tickvale/fonts/") + paletteFamily,
                     {QStringLiteral("*.ttf")});
  while (files.hasNext()) {
    ++faces;
    // The call stands left of &&, so one bad face does not keep the later ones from loading.
    allLoaded = QFontDatabase::addApplicationFont(files.next()) >= 0 && allLoaded;
  }
  QFont::insertSubstitution(paletteFamily, *standIn);
  // An empty folder leaves allLoaded true, hence the count.
  return installed[paletteFamily] = allLoaded && faces > 0;
}

QString BundledFonts::forStyleLabel(AppVisualStyle style) {
  // Either brightness would do, as a style's two palettes name the same family.
  const QString family = TickvalePalette::forStyle(style, Brightness::light).fontFamilyName();
  installFor(family);
  return family;
}

}  // namespace tickvale
