#pragma once

#include <QIcon>
#include <QString>

namespace tickvale {

// Icons named by the symbols the menus and notifications use ("alarm", "bell.badge.fill",
// "checkmark.circle", ...): the desktop's icon theme where it has a matching icon, otherwise
// the packaged drawing of the symbol.
class SymbolIcon {
 public:
  static QIcon named(const QString& symbol);
  static QString packagedPath(const QString& symbol);
};

}  // namespace tickvale
