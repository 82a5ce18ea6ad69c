#pragma once

#include <QDateTime>
#include <QMap>
#include <QString>

#include <optional>
#include <vector>

#include "core/bridge/desktop_menu_bar_item.h"
#include "core/i18n/app_strings.h"
#include "core/models/app_settings.h"
#include "core/models/reminder.h"

namespace tickvale {

// What the controller tells the host besides the notifications to pre-schedule
// (NativeScheduleBuilder): the one to show now and the tray menu. Pure functions of the
// reminders, the settings and now, so every rule can be checked without a host.

// The tray menu lists at most this many reminders.
inline constexpr std::size_t kMenuBarItemLimit = 10;

// "<id>:due", "<id>:nag1", "<id>:nag2": names a notification the host may have been given ahead
// of time. Repeats after the second have no key.
QString notificationKey(qint64 reminderId, const char* suffix);
// The key of the notification the scheduler is delivering.
std::optional<QString> notificationKey(const Reminder& reminder, bool isNag);

// "today at 09:00" / «завтра в 09:00» / «jeu., 5 mars à 09:00».
QString dueText(qint64 dueAtMs, const AppStrings& strings, const QDateTime& now);

struct ShownNotification {
  QString title;
  std::optional<QString> subtitle;
  QString body;
  bool playSound = true;
  bool keepOnScreen = false;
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
