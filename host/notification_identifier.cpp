#include "host/notification_identifier.h"

#include <QStringBuilder>

#include <charconv>
#include <limits>

namespace tickvale {
namespace {

const QString kPrefix = QStringLiteral("reminder-");

// The id's digits without a string of their own: App's list names tens of thousands of
// identifiers at a time, each built in one allocation.
class Digits {
 public:
  explicit Digits(std::int64_t number)
      : _end(std::to_chars(std::begin(_chars), std::end(_chars), number).ptr) {}
  QLatin1StringView view() const { return {_chars, _end}; }

 private:
  char _chars[std::numeric_limits<std::int64_t>::digits10 + 2];  // every digit and a sign
  const char* _end;
};

}  // namespace

QString NotificationIdentifier::base(std::int64_t reminderId) {
  return kPrefix % Digits(reminderId).view();
}

QString NotificationIdentifier::of(std::int64_t reminderId, const QString& suffix) {
  if (suffix.isEmpty()) return base(reminderId);
  return kPrefix % Digits(reminderId).view() % u'-' % suffix;
}

bool NotificationIdentifier::belongsTo(const QString& identifier, std::int64_t reminderId) {
  const QString reminderBase = base(reminderId);
  return identifier == reminderBase || identifier.startsWith(reminderBase + u'-');
}

bool NotificationIdentifier::isReminderNotification(const QString& identifier) {
  return identifier.startsWith(kPrefix);
}

}  // namespace tickvale
