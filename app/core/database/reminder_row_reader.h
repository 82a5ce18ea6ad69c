#pragma once

#include <SQLiteCpp/Statement.h>

#include "core/models/reminder.h"

namespace tickvale {

// Builds Reminder records from the rows of a "SELECT *" on reminders. Columns are found by
// name once per statement: files migrated from before sync carry the sync columns last.
class ReminderRowReader {
 public:
  explicit ReminderRowReader(const SQLite::Statement& statement);

  Reminder fromRow(const SQLite::Statement& row) const;

 private:
  int _id, _syncId, _text, _origin, _originUrl, _dueAt, _status, _nextNagAt, _nagCount, _createdAt,
      _updatedAt, _dirty;
};

}  // namespace tickvale
