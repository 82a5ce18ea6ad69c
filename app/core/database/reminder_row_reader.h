#pragma once

#include <SQLiteCpp/Statement.h>

#include "core/models/reminder.h"

namespace tickvale {

// Builds Reminder records from rows selected as kColumns. The columns are named rather than
// "*" because files migrated from before sync carry the sync columns last; naming them fixes
// their positions, so a row is read by index without looking any name up.
class ReminderRowReader {
 public:
  static constexpr const char* kColumns =
      "id, sync_id, text, origin, origin_url, due_at, status, next_nag_at, nag_count, created_at, "
      "updated_at, dirty";
  static constexpr int kColumnCount = 12;

  static Reminder fromRow(const SQLite::Statement& row);
};

}  // namespace tickvale
