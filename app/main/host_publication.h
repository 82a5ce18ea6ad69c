#pragma once

#include <QMap>
#include <QString>

#include <optional>
#include <set>
#include <vector>

#include "core/bridge/desktop_menu_bar_item.h"
#include "core/bridge/scheduled_notification_item.h"
#include "core/models/app_settings.h"
#include "core/models/reminder.h"

namespace tickvale {

// What the controller tells the host: the notifications to pre-schedule, the one to show now,
// and the tray menu. Pure functions of the reminders, the settings and now, so every rule can
// be checked without a host.

// The tray menu lists at most this many reminders.
inline constexpr std::size_t kMenuBarItemLimit = 10;

// "<id>:due", "<id>:nag1", "<id>:nag2": names a notification the host may have been given ahead
// of time. Repeats after the second have no key.
std::optional<QString> notificationKey(const Reminder& reminder, bool isNag);

struct NativeSchedule {
  std::vector<ScheduledNotificationItem> entries;
  std::set<QString> keys;
};

// Entries for every active reminder due after now (and its two repeats when persistent nags
// are on), with their keys; keys of overdue reminders that are still in previousKeys carry
// over, since their delivery is still to be suppressed.
NativeSchedule buildNativeSchedule(const std::vector<Reminder>& active, const AppSettings& settings,
                                   qint64 nowMs, const std::set<QString>& previousKeys);

struct ShownNotification {
  QString title;
  std::optional<QString> subtitle;
  QString body;
  bool playSound = true;
};

ShownNotification buildShownNotification(const Reminder& reminder, bool isNag,
                                         const AppSettings& settings);

struct MenuBarPublication {
  qint64 activeCount = 0;
  qint64 overdueCount = 0;
  std::vector<DesktopMenuBarItem> items;
  QMap<QString, QString> labels;
};

MenuBarPublication buildMenuBarPublication(const std::vector<Reminder>& active,
                                           const AppSettings& settings, qint64 nowMs);

}  // namespace tickvale
