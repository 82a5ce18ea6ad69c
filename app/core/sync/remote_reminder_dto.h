#pragma once

#include <QString>
#include <QtGlobal>

#include <optional>

#include "core/models/reminder_status.h"

namespace tickvale {

// One reminder as the sync server knows it. Times are milliseconds since the Unix epoch;
// updatedAt is the row's version stamp.
struct RemoteReminderDto {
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

  bool operator==(const RemoteReminderDto&) const = default;
};

}  // namespace tickvale
