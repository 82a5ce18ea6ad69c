#pragma once

#include <QString>

namespace tickvale {

// Titles of the tray menu's reminder rows.
class MenuRowTitle {
 public:
  static constexpr int kMaxTitleLength = 42;

  // A title longer than 42 user-perceived characters keeps its first 41 and gets "…"; length is
  // counted in grapheme clusters, so an emoji or an accented letter counts as one.
  static QString cut(const QString& title);

  // The cut title, "  ·  " and the due text.
  static QString of(const QString& title, const QString& due);

  // Menu texts treat "&" as a mnemonic marker; this keeps it literal.
  static QString literal(const QString& text);
};

}  // namespace tickvale
