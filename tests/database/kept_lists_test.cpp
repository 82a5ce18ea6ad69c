/*
 * Checks that the lists handed out by the store equal what plain SQL on the same file returns.
 * Both tests share a fixture whose expected side goes through its own connection, so it does not
 * depend on anything the store has kept in memory. The random test applies one operation, then
 * queries the file and compares all four lists. The second test holds one list across later
 * changes. The SQL here repeats the store's filters and orders, so a deliberate change to either
 * has to be made in both.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "core/database/reminder_row_reader.h"
#include "store_fixture.h"

namespace tickvale::testing {
namespace {

constexpr qint64 kHour = 3'600'000;

// The four lists as a query of the file by status gives them, bypassing what the store keeps.
struct QueriedLists {
  // queried() fills these by position, and all four have the same type, so a swapped order would
  // still compile and compare the wrong lists.
  std::vector<Reminder> active, completed, trash, notes;
};

class KeptListsTest : public StoreTest {
 protected:
  QueriedLists queried() const {
    auto db = raw();
    const auto select = [&db](const std::string& condition) {
      // The column list and the row reader come from the same class, so the positions read by
      // fromRow follow the columns selected here.
      SQLite::Statement statement(db, std::string("SELECT ") + ReminderRowReader::kColumns +
                                          " FROM reminders " + condition);
      std::vector<Reminder> rows;
      while (statement.executeStep()) rows.push_back(ReminderRowReader::fromRow(statement));
      return rows;
    };
    // Each order ends in id, which gives rows with equal times one fixed place and lets the
    // vectors be compared element by element. A row whose status is none of these five appears in
    // no list.
    return {
        select("WHERE status IN ('scheduled', 'sent') ORDER BY due_at, id"),
        select("WHERE status = 'done' ORDER BY due_at DESC, id DESC"),
        select("WHERE status = 'cancelled' ORDER BY updated_at DESC, id DESC"),
        select("WHERE status = 'note' ORDER BY updated_at ASC, id ASC"),
    };
  }

  void expectListsAsQueried(const std::string& after) {
    SCOPED_TRACE("after " + after);
    const QueriedLists expected = queried();
    EXPECT_EQ(store->listActive().items(), expected.active);
    EXPECT_EQ(store->listCompleted().items(), expected.completed);
    EXPECT_EQ(store->listTrash().items(), expected.trash);
    EXPECT_EQ(store->listNotes().items(), expected.notes);
  }
};

// Every operation of the store, drawn at random against a few dozen rows, with the clock moving
// and now and then a change made by another connection. After each one the lists handed out
// must be exactly what a fresh query returns.
TEST_F(KeptListsTest, ListsEqualAFreshQueryAfterEveryOperation) {
  // Fixed seeds repeat the same draws from run to run with one toolchain. uniform_int_distribution
  // and the order of argument evaluation are not fixed by the standard, so another toolchain may
  // walk a different sequence.
  for (const unsigned seed : {1u, 2u, 3u}) {
    SCOPED_TRACE(seed);
    exec("DELETE FROM reminders");
    std::mt19937 random(seed);
    // Gives 0 to bound - 1. The bound must be at least 1, which is why anyId checks for an empty
    // table first.
    const auto below = [&random](qint64 bound) {
      return std::uniform_int_distribution<qint64>(0, bound - 1)(random);
    };
    // Whole hours from 24 before the clock to 23 after it: a draw of 0 gives -24, a draw of 47
    // gives +23. Due times in the past are therefore common.
    const auto anyTime = [&] { return clock.nowMs() + below(48) * kHour - 24 * kHour; };
    // An existing row's id, or one that never existed.
    const auto anyId = [&] {
      const qint64 rows = scalar("SELECT COUNT(*) FROM reminders");
      if (rows == 0 || below(10) == 0) return qint64{999'999};
      return scalar("SELECT id FROM reminders LIMIT 1 OFFSET " + std::to_string(below(rows)));
    };
    const auto anySyncId = [&] {
      return QString::fromStdString(
          text("SELECT sync_id FROM reminders WHERE id = " + std::to_string(anyId())));
    };
    // The bound is written by hand, so entries added to kReminderStatuses beyond the fifth are not
    // drawn until it is raised.
    const auto anyStatus = [&] { return kReminderStatuses[std::size_t(below(5))]; };
    int nextText = 0;
    const auto freshText = [&] { return QStringLiteral("reminder %1").arg(++nextText); };
    store->listActive();  // the lists are kept from the first read on

    const std::vector<std::pair<std::string, std::function<void()>>> operations{
        {"create", [&] { store->createReminder(anyTime(), freshText()); }},
        {"set status", [&] { store->setStatus(anyId(), anyStatus()); }},
        {"snooze", [&] { store->snooze(anyId(), anyTime()); }},
        {"rename", [&] { store->renameReminder(anyId(), freshText()); }},
        {"restore", [&] { store->restore(anyId(), anyTime(), clock.nowMs()); }},
        {"delete", [&] { store->deletePermanently(anyId()); }},
        {"clear trash", [&] { store->clearTrash(); }},
        {"take due", [&] { store->takeDue(clock.nowMs()); }},
        {"take nags", [&] { store->takeNags(clock.nowMs() + kHour, clock.nowMs(), std::nullopt); }},
        {"arm dormant nags", [&] { store->armDormantNags(anyTime()); }},
        {"arm first nag", [&] { store->armFirstNag(anyId(), anyTime()); }},
        {"mark synced",
         [&] {
           // One stamp is at the clock or 1 ms past it, the other an hour behind, so rows can be
           // met on either side of the stamp.
           store->markRemindersSynced(
               {{anySyncId(), clock.nowMs() + below(2)}, {anySyncId(), clock.nowMs() - kHour}});
         }},
        {"merge",
         [&] {
           std::vector<RemoteReminderDto> items;
           for (int i = 0; i < 3; ++i) {
             // About half the items aim at a stored row and the rest bring a new sync id. The
             // update stamp is the clock -1, 0 or +1 ms, so near ties with local changes occur.
             items.push_back(
                 {.syncId = below(2) == 0 ? anySyncId() : ReminderDatabase::generateUuidV4(),
                  .text = freshText(),
                  .dueAt = anyTime(),
                  .status = anyStatus(),
                  .createdAt = clock.nowMs() - kHour,
                  .updatedAt = clock.nowMs() + below(3) - 1});
           }
           store->mergeRemoteReminders(items);
         }},
        {"sync account change",
         [&] {
           AppSettings settings = store->getSettings();
           settings.syncKey = freshText();
           store->saveSettings(settings);
         }},
        {"another connection's change",
         [&] {
           // This bypasses the store's methods, so only the file can tell it that its lists are
           // out of date. The raised updated_at can also reorder trash and notes.
           exec(
               "UPDATE reminders SET text = 'changed elsewhere', updated_at = updated_at + 1 "
               "WHERE id = " +
               std::to_string(anyId()));
         }},
        {"a status no list shows",
         [&] {
           // The row leaves all four lists but stays in the table, so later draws can still pick
           // it and give it a listed status again.
           exec("UPDATE reminders SET status = 'archived' WHERE id = " + std::to_string(anyId()));
         }},
    };
    for (int step = 0; step < 400; ++step) {
      // Moves the clock by 1, 1,800,001 or 3,600,001 ms, so time advances at every step and
      // scheduled rows come due along the way.
      clock.advanceMs(below(3) * kHour / 2 + 1);
      const auto& [name, operation] = operations[std::size_t(below(qint64(operations.size())))];
      operation();
      expectListsAsQueried(name + " at step " + std::to_string(step));
      // Ends the whole test, remaining seeds included, because steps after the first mismatch
      // would mostly repeat it.
      if (HasFailure()) return;
    }
  }
}

TEST_F(KeptListsTest, AHandedOutListStaysAsItWasWhileTheStoreMovesOn) {
  const Reminder first = store->createReminder(clock.nowMs() + kHour, QStringLiteral("first"));
  const ReminderList before = store->listActive();

  store->snooze(first.id, clock.nowMs() + 2 * kHour);
  store->createReminder(clock.nowMs() + 3 * kHour, QStringLiteral("second"));

  // The held list must keep both its length and the old due time of its row, since the comparison
  // with first covers the whole reminder. A fresh list shows two rows, with the snoozed one first:
  // due in 2 hours against 3.
  ASSERT_EQ(before.size(), 1u);
  EXPECT_EQ(before[0], first);
  EXPECT_EQ(store->listActive().size(), 2u);
  EXPECT_EQ(store->listActive()[0].dueAt, clock.nowMs() + 2 * kHour);
}

}  // namespace
}  // namespace tickvale::testing
