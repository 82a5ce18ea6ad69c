#pragma once

#include <QString>
#include <QtGlobal>

#include <nlohmann/json_fwd.hpp>

#include <optional>

#include "core/models/reminder.h"
#include "core/models/reminder_status.h"

namespace tickvale {

class WireObject;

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

  static RemoteReminderDto fromReminder(const Reminder& reminder);

  // Reads one received item; throws SyncFailure when a field breaks the wire's rules.
  static RemoteReminderDto read(const WireObject& item);

  // All ten wire keys, always, in the wire's order.
  nlohmann::ordered_json toJson() const;

  bool operator==(const RemoteReminderDto&) const = default;
};

}  // namespace tickvale
