#pragma once

#include <QString>
#include <QtGlobal>

#include <map>
#include <optional>
#include <vector>

#include "core/models/reminder_status.h"

namespace tickvale {

// One reminder read from an iCalendar file, to be created, or to update the reminder that
// has the same sync id.
struct ImportedReminder {
  QString syncId{};
  QString text{};
  // None for an item without a time: a note, or a finished to-do that never had a due date.
  std::optional<qint64> dueAt{};
  // scheduled, done, cancelled or note.
  ReminderStatus status = ReminderStatus::scheduled;
  std::optional<QString> origin{};
  std::optional<QString> originUrl{};
  std::optional<qint64> createdAt{};

  bool operator==(const ImportedReminder&) const = default;
};

// Why an item of the file was left out.
enum class IcalSkipReason {
  // An event that was over before the import.
  pastEvent,
  // A changed single occurrence of a repeating item (RECURRENCE-ID): the item itself is read.
  changedOccurrence,
  // A repeating item whose rule has more occurrences before now than are followed.
  repeatTooLong,
  // A second item with a UID already read from the same file.
  duplicate,
  // A journal entry, free/busy block or other component that is neither a to-do nor an event.
  otherKind,
};

// What reading a file found, before anything is stored.
struct IcalImportResult {
  std::vector<ImportedReminder> reminders;
  std::map<IcalSkipReason, int> skipped;
  // Repeating items, which Tickvale keeps as their next occurrence alone.
  int repeatsAsNextOccurrence = 0;
};

// What storing an import did.
struct ImportCounts {
  int created = 0;
  int updated = 0;
  // Items the store already held exactly so; left untouched.
  int unchanged = 0;

  bool operator==(const ImportCounts&) const = default;
};

}  // namespace tickvale
