/*
 * Converts a reminder status to its stored name and back, with scheduled as the fallback both
 * ways.
 */
#include "core/models/reminder_status.h"

#include "core/models/enum_names.h"

namespace tickvale {

QString toString(ReminderStatus status) {
  switch (status) {
    case ReminderStatus::sent:
      return QStringLiteral("sent");
    case ReminderStatus::done:
      return QStringLiteral("done");
    case ReminderStatus::cancelled:
      return QStringLiteral("cancelled");
    case ReminderStatus::note:
      return QStringLiteral("note");
    case ReminderStatus::scheduled:
      // With no default label, a compiler can warn about a new status that lacks a case.
      break;
  }
  return QStringLiteral("scheduled");
}

ReminderStatus reminderStatusFromString(const QString& text) {
  return enumFromName(text, kReminderStatuses).value_or(ReminderStatus::scheduled);
}

}  // namespace tickvale
