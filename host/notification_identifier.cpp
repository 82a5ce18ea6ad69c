#include "host/notification_identifier.h"

namespace tickvale {
namespace {

const QString kPrefix = QStringLiteral("reminder-");

}  // namespace

QString NotificationIdentifier::base(std::int64_t reminderId) {
  return kPrefix + QString::number(reminderId);
}

QString NotificationIdentifier::of(std::int64_t reminderId, const QString& suffix) {
  return suffix.isEmpty() ? base(reminderId) : base(reminderId) + u'-' + suffix;
}

bool NotificationIdentifier::belongsTo(const QString& identifier, std::int64_t reminderId) {
  const QString reminderBase = base(reminderId);
  return identifier == reminderBase || identifier.startsWith(reminderBase + u'-');
}

bool NotificationIdentifier::isReminderNotification(const QString& identifier) {
  return identifier.startsWith(kPrefix);
}

}  // namespace tickvale
