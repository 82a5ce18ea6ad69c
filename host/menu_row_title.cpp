/*
 * Builds row texts by cutting long titles and joining the due text; escaping ampersands is a
 * separate step.
 */
#include "host/menu_row_title.h"

#include <QTextBoundaryFinder>

namespace tickvale {

QString MenuRowTitle::cut(const QString& title) {
  QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, title);
  qsizetype keepUntil = 0;  // end of the 41st cluster
  int clusters = 0;
  while (graphemes.toNextBoundary() != -1) {
    ++clusters;
    if (clusters == kMaxTitleLength - 1) keepUntil = graphemes.position();
    // Only a 43rd cluster proves the title too long, and the walk stops there: 42 come back whole,
    // 43 become 41 plus the ellipsis.
    if (clusters > kMaxTitleLength) return title.left(keepUntil) + QStringLiteral("…");
  }
  return title;
}

QString MenuRowTitle::of(const QString& title, const QString& due) {
  return cut(title) + QStringLiteral("  ·  ") + due;
}

QString MenuRowTitle::literal(const QString& text) {
  QString escaped = text;
  return escaped.replace(u'&', QStringLiteral("&&"));
}

}  // namespace tickvale
