#pragma once

#include <QString>

#include <cstdint>

namespace tickvale {

// Names of a reminder's notifications: "reminder-<id>" for its due notification and
// "reminder-<id>-<suffix>" for the repeats App pre-schedules.
class NotificationIdentifier {
 public:
  static QString base(std::int64_t reminderId);
  // The base, extended by "-" and the suffix when the suffix is not empty.
  static QString of(std::int64_t reminderId, const QString& suffix);
  // The base itself or the base followed by "-": reminder-12-nag1 belongs to 12, never to 1.
  static bool belongsTo(const QString& identifier, std::int64_t reminderId);
  static bool isReminderNotification(const QString& identifier);
};

}  // namespace tickvale
