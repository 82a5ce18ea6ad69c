/*
 * Supplies the built-in Russian labels that a new MenuState starts with, so lookups find texts
 * before App has sent any.
 */
#include "host/menu_state.h"

namespace tickvale {

// A key listed here hides the fallback given to label(), which then serves only keys neither in
// this table nor added later. Each call builds a new map, so changing one state's labels leaves
// the defaults intact.
QMap<QString, QString> MenuState::defaultLabels() {
  return {
      {QStringLiteral("quickAdd"), QStringLiteral("Быстрое напоминание…")},
      {QStringLiteral("openApp"), QStringLiteral("Открыть окно")},
      {QStringLiteral("open"), QStringLiteral("Открыть")},
      {QStringLiteral("more"), QString()},
      {QStringLiteral("settings"), QStringLiteral("Настройки…")},
      {QStringLiteral("checkUpdates"), QStringLiteral("Проверить обновления…")},
      {QStringLiteral("quitApp"), QStringLiteral("Выйти полностью")},
      {QStringLiteral("noActive"), QStringLiteral("Нет активных напоминаний")},
      {QStringLiteral("done"), QStringLiteral("Готово")},
      {QStringLiteral("snooze10m"), QStringLiteral("+10 мин")},
      {QStringLiteral("snooze1h"), QStringLiteral("+1 час")},
      {QStringLiteral("evening"), QStringLiteral("На вечер")},
      {QStringLiteral("tomorrow"), QStringLiteral("Завтра утром")},
      {QStringLiteral("delete"), QStringLiteral("Удалить")},
  };
}

}  // namespace tickvale
