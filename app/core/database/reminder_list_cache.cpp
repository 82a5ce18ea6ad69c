/*
 * Keeps four sorted reminder lists in step with the rows it is given. A fill sorts everything from
 * scratch, while an update takes the changed ids out of the lists that held them and merges their
 * new rows back in a single pass. The map from id to kind records where each row sits, so it must
 * change together with the lists. Both paths share one ordering, and the merge is only correct
 * while the kept lists are already in it.
 */
#include "core/database/reminder_list_cache.h"

#include <algorithm>
#include <tuple>

namespace tickvale {
namespace {

// Must equal the number of ReminderListKind values and the size of _lists, as the loops below turn
// each index back into a kind.
constexpr std::size_t kKinds = 4;

std::size_t indexOf(ReminderListKind kind) { return static_cast<std::size_t>(kind); }

// Whether a comes before b in the list of kind: active ones by due time, completed ones latest
// due first, trashed ones latest change first, notes in the order they were written.
bool before(ReminderListKind kind, const Reminder& a, const Reminder& b) {
  // The id breaks ties, so rows with equal times still have one fixed order, whether sorted or
  // merged.
  switch (kind) {
    case ReminderListKind::active:
      return std::tie(a.dueAt, a.id) < std::tie(b.dueAt, b.id);
    case ReminderListKind::completed:
      return std::tie(a.dueAt, a.id) > std::tie(b.dueAt, b.id);
    case ReminderListKind::trash:
      return std::tie(a.updatedAt, a.id) > std::tie(b.updatedAt, b.id);
    case ReminderListKind::notes:
      return std::tie(a.updatedAt, a.id) < std::tie(b.updatedAt, b.id);
  }
  return false;
}

void sortAs(ReminderListKind kind, std::vector<Reminder>& reminders) {
  std::sort(reminders.begin(), reminders.end(),
            [kind](const Reminder& a, const Reminder& b) { return before(kind, a, b); });
}

// The rows of old whose ids are not in removed (sorted), merged with arrivals (sorted as kind).
std::vector<Reminder> mergedList(ReminderListKind kind, const std::vector<Reminder>& old,
                                 const std::vector<qint64>& removed,
                                 const std::vector<Reminder>& arrivals) {
  std::vector<Reminder> merged;
  merged.reserve(old.size() + arrivals.size());
  auto next = arrivals.begin();
  for (const Reminder& reminder : old) {
    // A changed row is dropped even when it stays in this list, because its new copy comes in
    // through arrivals.
    if (std::binary_search(removed.begin(), removed.end(), reminder.id)) continue;
    while (next != arrivals.end() && before(kind, *next, reminder)) merged.push_back(*next++);
    merged.push_back(reminder);
  }
  // Arrivals that sort after the last kept row are still waiting here: merging 20 and 40 into 10
  // and 30 places 20 before 30 and leaves 40.
  merged.insert(merged.end(), next, arrivals.end());
  return merged;
}

}  // namespace

void ReminderListCache::fill(const std::vector<Row>& rows) {
  std::array<std::vector<Reminder>, kKinds> lists;
  _kindOf.clear();
  _kindOf.reserve(qsizetype(rows.size()));
  for (const Row& row : rows) {
    if (!row.kind) continue;
    lists[indexOf(*row.kind)].push_back(row.reminder);
    _kindOf.insert(row.reminder.id, *row.kind);
  }
  for (std::size_t i = 0; i < kKinds; ++i) {
    sortAs(ReminderListKind(i), lists[i]);
    _lists[i] = ReminderList(std::move(lists[i]));
  }
}

void ReminderListCache::update(const std::vector<qint64>& ids, const std::vector<Row>& rows) {
  std::array<bool, kKinds> touched{};
  std::vector<qint64> removed = ids;
  std::sort(removed.begin(), removed.end());
  for (qint64 id : removed) {
    // The new row no longer tells which list held the old one, so the map does. A repeated id
    // finds nothing the second time.
    if (const auto kind = _kindOf.constFind(id); kind != _kindOf.cend()) {
      touched[indexOf(*kind)] = true;
      _kindOf.erase(kind);
    }
  }
  std::array<std::vector<Reminder>, kKinds> arrivals;
  for (const Row& row : rows) {
    if (!row.kind) continue;
    touched[indexOf(*row.kind)] = true;
    arrivals[indexOf(*row.kind)].push_back(row.reminder);
    _kindOf.insert(row.reminder.id, *row.kind);
  }
  for (std::size_t i = 0; i < kKinds; ++i) {
    // An untouched list keeps sharing its existing vector.
    if (!touched[i]) continue;
    const auto kind = ReminderListKind(i);
    sortAs(kind, arrivals[i]);
    _lists[i] = ReminderList(mergedList(kind, _lists[i].items(), removed, arrivals[i]));
  }
}

}  // namespace tickvale
