/*
 * Maps a symbol name to an icon in two steps: the table gives a theme name, and the drawing
 * packaged in the Qt resources serves as fallback. Symbols outside the table skip the theme
 * altogether. A new symbol therefore needs a packaged drawing, while its table entry is optional.
 */
#include "host/symbol_icon.h"

#include <QHash>

namespace tickvale {
namespace {

// freedesktop icon-theme names (or the nearest widespread ones) for each symbol.
const QHash<QString, QString>& themeNames() {
  // Built on the first call and kept for the run, so the returned reference stays valid.
  static const QHash<QString, QString> names{
      {QStringLiteral("alarm"), QStringLiteral("alarm-symbolic")},
      {QStringLiteral("bell.badge.fill"), QStringLiteral("notification-active")},
      {QStringLiteral("bell"), QStringLiteral("preferences-system-notifications")},
      {QStringLiteral("plus.circle"), QStringLiteral("list-add")},
      {QStringLiteral("macwindow"), QStringLiteral("window")},
      {QStringLiteral("ellipsis.circle"), QStringLiteral("view-more")},
      {QStringLiteral("tray"), QStringLiteral("mail-folder-inbox")},
      {QStringLiteral("gearshape"), QStringLiteral("preferences-system")},
      {QStringLiteral("arrow.down.circle"), QStringLiteral("system-software-update")},
      {QStringLiteral("power"), QStringLiteral("application-exit")},
      {QStringLiteral("exclamationmark.circle"), QStringLiteral("dialog-warning")},
      {QStringLiteral("arrow.up.forward.app"), QStringLiteral("go-jump")},
      {QStringLiteral("checkmark.circle"), QStringLiteral("dialog-ok")},
      {QStringLiteral("clock"), QStringLiteral("appointment-soon")},
      {QStringLiteral("clock.arrow.circlepath"), QStringLiteral("appointment-recurring")},
      {QStringLiteral("moon"), QStringLiteral("weather-clear-night")},
      {QStringLiteral("sunrise"), QStringLiteral("daytime-sunrise")},
      {QStringLiteral("trash"), QStringLiteral("edit-delete")},
  };
  return names;
}

}  // namespace

// The symbol goes in unchanged, dots included: "plus.circle" becomes
// ":/tickvale/icons/plus.circle.svg".
QString SymbolIcon::packagedPath(const QString& symbol) {
  return QStringLiteral(":/tickvale/icons/") + symbol + QStringLiteral(".svg");
}

QIcon SymbolIcon::named(const QString& symbol) {
  const QIcon packaged(packagedPath(symbol));
  // An unlisted symbol yields an empty string, which selects the packaged drawing below.
  const QString themeName = themeNames().value(symbol);
  return themeName.isEmpty() ? packaged : QIcon::fromTheme(themeName, packaged);
}

}  // namespace tickvale
