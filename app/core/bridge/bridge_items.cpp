/*
 * Turns menu rows and scheduled notifications into maps for the channel to the host. A missing
 * subtitle is sent as an empty Value, while an unset suffix or keepOnScreen leaves its key out.
 */
#include "core/bridge/desktop_menu_bar_item.h"
#include "core/bridge/scheduled_notification_item.h"

namespace tickvale {
namespace {

Value optionalText(const std::optional<QString>& text) { return text ? Value(*text) : Value(); }

}  // namespace

Value DesktopMenuBarItem::toMap() const {
  return Value::Map{{"id", id}, {"title", title}, {"due", due}, {"overdue", overdue}};
}

Value ScheduledNotificationItem::toMap() const {
  Value::Map map{{"id", id},     {"title", title},     {"subtitle", optionalText(subtitle)},
                 {"body", body}, {"dueAtMs", dueAtMs}, {"playSound", playSound}};
  if (suffix) map.emplace("suffix", *suffix);
  if (keepOnScreen) map.emplace("keepOnScreen", true);
  return map;
}

}  // namespace tickvale
