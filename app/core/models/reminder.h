#pragma once

#include <QString>
#include <QtGlobal>

#include <optional>

#include "core/models/reminder_status.h"

namespace tickvale {

// One reminder as read from the store. A value: copies are independent and nobody changes a
// record in place; a change to a reminder goes through the store and yields a new record.
// Times are milliseconds since the Unix epoch.
struct Reminder {
  qint64 id = 0;
  QString syncId{};
  QString text{};
  std::optional<QString> origin{};
  std::optional<QString> originUrl{};
  qint64 dueAt = 0;
  ReminderStatus status = ReminderStatus::scheduled;
  std::optional<qint64> nextNagAt{};
  qint64 nagCount = 0;
  qint64 createdAt = 0;
  qint64 updatedAt = 0;
  bool dirty = false;

  bool operator==(const Reminder&) const = default;
};

}  // namespace tickvale
