#include "ui/theme/bundled_fonts.h"

#include <QDirIterator>
#include <QFont>
#include <QFontDatabase>

namespace tickvale {

const QString BundledFonts::kSerifStandIn = QStringLiteral("PT Serif");
const QString BundledFonts::kMonospaceStandIn = QStringLiteral("DejaVu Sans Mono");

bool BundledFonts::install() {
  static const bool installed = [] {
    bool allLoaded = true;
    int faces = 0;
    QDirIterator files(QStringLiteral(":/tickvale/fonts"), {QStringLiteral("*.ttf")});
    while (files.hasNext()) {
      ++faces;
      allLoaded = QFontDatabase::addApplicationFont(files.next()) >= 0 && allLoaded;
    }
    QFont::insertSubstitution(QStringLiteral("Georgia"), kSerifStandIn);
    QFont::insertSubstitution(QStringLiteral("Menlo"), kMonospaceStandIn);
    return allLoaded && faces > 0;
  }();
  return installed;
}

}  // namespace tickvale
