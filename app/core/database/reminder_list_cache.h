#pragma once

#include <QHash>
#include <QtGlobal>

#include <array>
#include <optional>
#include <vector>

#include "core/database/reminder_list.h"
#include "core/models/reminder.h"

namespace tickvale {

// The four lists the store hands out, each with the rows of its statuses in its own order.
enum class ReminderListKind { active, completed, trash, notes };

// Keeps the four lists in memory so that reading them costs nothing and a change costs only
// what it touched: the changed rows leave their old list and are merged into their new one.
class ReminderListCache {
 public:
  struct Row {
    Reminder reminder;
    // None for a status no list shows.
    std::optional<ReminderListKind> kind;
  };

  // Starts over from every row of the file, in any order.
  void fill(const std::vector<Row>& rows);
  // Brings the rows with the given ids in line with rows, their state after a change; an id
  // without a row was deleted.
  void update(const std::vector<qint64>& ids, const std::vector<Row>& rows);

  const ReminderList& list(ReminderListKind kind) const {
    return _lists[static_cast<std::size_t>(kind)];
  }

 private:
  std::array<ReminderList, 4> _lists;
  QHash<qint64, ReminderListKind> _kindOf;
};

}  // namespace tickvale
