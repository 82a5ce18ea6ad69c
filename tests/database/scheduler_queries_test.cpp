/*
 * Covers the calls that pick reminders to show now and plan their repeats. takeDue turns scheduled
 * rows into sent ones, armFirstNag or armDormantNags gives a sent row its repeat time, and
 * takeNags collects the rows whose repeat time has come and sets the next one. Taking both selects
 * and updates, so a second call with the same now finds nothing. The last test shows that a failed
 * take leaves the rows as they were and can be repeated.
 */
#include <SQLiteCpp/Exception.h>
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "store_fixture.h"

namespace tickvale::testing {
namespace {

constexpr qint64 kHour = 3'600'000;

using SchedulerQueriesTest = StoreTest;

// The limit includes now itself, while a row due 1 ms later stays scheduled. Results come in id
// order, so dueNow precedes overdue although overdue was due an hour earlier.
TEST_F(SchedulerQueriesTest, TakeDueMarksScheduledRemindersUpToNowSentInIdOrder) {
  const qint64 now = kStartMs + kHour;
  const auto dueNow = make(now);
  const auto future = make(now + 1);
  const auto overdue = make(now - kHour);
  const auto note = make(now - kHour, ReminderStatus::note);
  const auto alreadySent = make(now - kHour, ReminderStatus::sent);
  markAllClean();

  const auto taken = store->takeDue(now);

  ASSERT_EQ(idsOf(taken), (std::vector{dueNow.id, overdue.id}));
  for (const Reminder& r : taken) {
    EXPECT_EQ(r.status, ReminderStatus::sent);
    // The clock was not advanced, so this stamp comes from the now passed in.
    EXPECT_EQ(r.updatedAt, now);
    EXPECT_TRUE(r.dirty);
  }
  EXPECT_EQ(store->getReminder(future.id)->status, ReminderStatus::scheduled);
  EXPECT_EQ(store->getReminder(note.id)->status, ReminderStatus::note);
  EXPECT_FALSE(store->getReminder(alreadySent.id)->dirty);
  EXPECT_TRUE(store->takeDue(now).empty());
}

// The count before the call decides the next time. The first reminder goes from 0 to 1 and gets
// its due time plus the given offset; the second goes from 1 to 2 and gets laterAt.
TEST_F(SchedulerQueriesTest, TakeNagsCountsRepeatsAndPicksTheNextTimeFromTheOldCount) {
  // Before due + 345 min, so the first reminder's new repeat time is still ahead.
  const qint64 now = kStartMs + 2 * kHour;
  const qint64 laterAt = now + 24 * kHour;
  const qint64 due = kStartMs;
  const auto first = make(due, ReminderStatus::sent);
  const auto second = make(due, ReminderStatus::sent);
  const auto notYet = make(due, ReminderStatus::sent);
  const auto unarmed = make(due, ReminderStatus::sent);
  const auto done = make(due, ReminderStatus::done);
  // The done row gets a repeat time that has come, so only its status keeps it out of the result.
  exec("UPDATE reminders SET next_nag_at = " + std::to_string(now) + " WHERE id IN (" +
       std::to_string(first.id) + ", " + std::to_string(done.id) + ")");
  // This repeat time is long past, yet the call counts one repeat for it and does not make up for
  // missed ones.
  exec("UPDATE reminders SET next_nag_at = 1, nag_count = 1 WHERE id = " +
       std::to_string(second.id));
  exec("UPDATE reminders SET next_nag_at = " + std::to_string(now + 1) +
       " WHERE id = " + std::to_string(notYet.id));
  markAllClean();

  const auto nags = store->takeNags(laterAt, now, 20'700'000);

  ASSERT_EQ(idsOf(nags), (std::vector{first.id, second.id}));
  EXPECT_EQ(nags[0].nagCount, 1);
  EXPECT_EQ(nags[0].nextNagAt, due + 20'700'000);
  EXPECT_EQ(nags[1].nagCount, 2);
  EXPECT_EQ(nags[1].nextNagAt, laterAt);
  for (const Reminder& r : nags) {
    EXPECT_TRUE(r.dirty);
    EXPECT_EQ(r.updatedAt, now);
  }
  for (qint64 id : {notYet.id, unarmed.id, done.id}) {
    EXPECT_EQ(store->getReminder(id)->nagCount, 0) << id;
    EXPECT_FALSE(store->getReminder(id)->dirty) << id;
  }
  // Both new times are ahead of now, at 3 h 45 min and 24 h, so the same call finds nothing to
  // take.
  EXPECT_TRUE(store->takeNags(laterAt, now, 20'700'000).empty());
}

// The repeat time is filled in without touching the stamp or the dirty flag, even though the clock
// has moved an hour, so this alone does not mark the row for sync. A time already set, here 77, is
// kept, and a scheduled row gets none.
TEST_F(SchedulerQueriesTest, ArmDormantNagsGivesSentRemindersWithoutRepeatATimeSilently) {
  const auto dormant = make(kStartMs, ReminderStatus::sent);
  const auto armed = make(kStartMs, ReminderStatus::sent);
  const auto scheduled = make(kStartMs);
  exec("UPDATE reminders SET next_nag_at = 77 WHERE id = " + std::to_string(armed.id));
  markAllClean();
  const qint64 stampBefore = store->getReminder(dormant.id)->updatedAt;
  clock.advanceMs(kHour);

  store->armDormantNags(kStartMs + 24 * kHour);

  const Reminder after = *store->getReminder(dormant.id);
  EXPECT_EQ(after.nextNagAt, kStartMs + 24 * kHour);
  EXPECT_EQ(after.updatedAt, stampBefore);
  EXPECT_FALSE(after.dirty);
  EXPECT_EQ(store->getReminder(armed.id)->nextNagAt, 77);
  EXPECT_FALSE(store->getReminder(scheduled.id)->nextNagAt);
}

// Unlike armDormantNags, this counts as a change: the row becomes dirty and takes the clock's
// time. A reminder completed in the meantime returns false and stays untouched.
TEST_F(SchedulerQueriesTest, ArmFirstNagOnlyWhileTheReminderIsStillSent) {
  const auto sent = make(kStartMs, ReminderStatus::sent);
  const auto completed = make(kStartMs, ReminderStatus::done);
  markAllClean();
  clock.advanceMs(5);

  EXPECT_TRUE(store->armFirstNag(sent.id, kStartMs + 2'700'000));
  EXPECT_FALSE(store->armFirstNag(completed.id, kStartMs + 2'700'000));

  const Reminder armed = *store->getReminder(sent.id);
  EXPECT_EQ(armed.nextNagAt, kStartMs + 2'700'000);
  EXPECT_EQ(armed.updatedAt, kStartMs + 5);
  EXPECT_TRUE(armed.dirty);
  EXPECT_FALSE(store->getReminder(completed.id)->nextNagAt);
  EXPECT_FALSE(store->getReminder(completed.id)->dirty);
}

TEST_F(SchedulerQueriesTest, AnSqlErrorWhileTakingUndoesEveryRowAndReachesTheCaller) {
  const qint64 now = kStartMs + kHour;
  const struct {
    const char* name;
    std::function<std::vector<Reminder>(ReminderDatabase&)> take;
  } cases[] = {
      {"takeDue", [now](ReminderDatabase& db) { return db.takeDue(now); }},
      {"takeNags",
       [now](ReminderDatabase& db) { return db.takeNags(now + kHour, now, std::nullopt); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Leaves exactly the two rows made below, so MIN and MAX of id name the first and the second.
    exec("DELETE FROM reminders");
    // Two rows the call takes, due for their first run or for a repeat: the second one fails
    // after the first was already written.
    for (int i = 0; i < 2; ++i) make(kStartMs, ReminderStatus::scheduled);
    exec("UPDATE reminders SET next_nag_at = " + std::to_string(now));
    // std::string makes this compare the characters; two char pointers would compare addresses.
    if (c.name == std::string("takeNags")) exec("UPDATE reminders SET status = 'sent'");
    markAllClean();
    const std::vector<Reminder> before{
        *store->getReminder(scalar("SELECT MIN(id) FROM reminders")),
        *store->getReminder(scalar("SELECT MAX(id) FROM reminders"))};
    // Created after the setup because it refuses any update of the second row. RAISE(ABORT) backs
    // out only the statement that fired it, so a row written by an earlier statement is restored
    // only if the call rolls back its whole transaction.
    exec("CREATE TRIGGER refuse_row BEFORE UPDATE ON reminders WHEN OLD.id = " +
         std::to_string(before[1].id) + " BEGIN SELECT RAISE(ABORT, 'row refused'); END;");

    try {
      c.take(*store);
      ADD_FAILURE() << "expected the trigger's error";
    } catch (const SQLite::Exception& error) {
      EXPECT_STREQ(error.what(), "row refused");
    }

    // Whole rows are compared, so a leftover status, count, stamp or dirty flag on either one
    // would show.
    for (const Reminder& row : before) EXPECT_EQ(store->getReminder(row.id), row);
    // Nothing stays locked or half-done: the same call succeeds once the cause is gone.
    exec("DROP TRIGGER refuse_row");
    EXPECT_EQ(idsOf(c.take(*store)), idsOf(before));
  }
}

}  // namespace
}  // namespace tickvale::testing
