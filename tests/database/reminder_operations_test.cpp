/*
 * Pins down what each user-level change does to a stored reminder: the status it accepts and
 * leaves, the due and repeat times, the dirty flag and the change stamp. The tests put rows in
 * place through the fixture, often clear their dirty flags, run one operation and read the row
 * back. The fixture's clock moves only when a test moves it, so stamps can be checked to the
 * millisecond. Repeat fields are set by direct SQL where a test needs values that the operation
 * must clear or keep.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "store_fixture.h"

namespace tickvale::testing {
namespace {

using ReminderOperationsTest = StoreTest;

// A due time one minute in the past is stored unchanged and the row still starts as scheduled, so
// creation neither rejects nor sends it. The spaces around the text are kept as well.
TEST_F(ReminderOperationsTest, CreateInsertsAScheduledDirtyRowEvenForAPastDueTime) {
  const Reminder r = store->createReminder(kStartMs - 60'000, QStringLiteral(" buy bread "));

  EXPECT_EQ(r.text, QStringLiteral(" buy bread "));
  EXPECT_EQ(r.dueAt, kStartMs - 60'000);
  EXPECT_EQ(r.status, ReminderStatus::scheduled);
  EXPECT_EQ(r.createdAt, kStartMs);
  EXPECT_EQ(r.updatedAt, kStartMs);
  EXPECT_TRUE(r.dirty);
  // The text form of a UUID: 32 hex digits and 4 hyphens.
  EXPECT_EQ(r.syncId.size(), 36);
  EXPECT_FALSE(r.origin || r.originUrl || r.nextNagAt);
  EXPECT_EQ(r.nagCount, 0);
  EXPECT_EQ(store->getReminder(r.id), r);
  EXPECT_NE(store->createReminder(kStartMs, QStringLiteral("b")).syncId, r.syncId);
}

// Pairs are replaced from the left without overlapping. Three hyphens give one dash and a leftover
// hyphen, four give two dashes, and a single hyphen stays.
TEST_F(ReminderOperationsTest, TwoHyphensBecomeAnEmDashOnCreateAndRename) {
  const struct {
    const char16_t* typed;
    const char16_t* stored;
  } cases[] = {
      {u"call--mum", u"call—mum"},
      {u"a---b", u"a—-b"},
      {u"----", u"——"},
      {u"- single -", u"- single -"},
      {u"  spaced  ", u"  spaced  "},
  };
  for (const auto& c : cases) {
    const QString typed = QString::fromUtf16(c.typed);
    const QString stored = QString::fromUtf16(c.stored);
    const Reminder created = store->createReminder(kStartMs, typed);
    EXPECT_EQ(created.text, stored) << typed.toStdString();
    // The added x makes the new text differ from the one stored on creation, so a rename that
    // wrote nothing would be noticed.
    EXPECT_TRUE(store->renameReminder(created.id, QStringLiteral("x") + typed));
    EXPECT_EQ(store->getReminder(created.id)->text, QStringLiteral("x") + stored);
  }
}

// Rows are made out of list order on purpose. In the active list sentEarly and sameDue are both
// due at t, so the lower id goes first, and later follows at t + 2 although it was made before
// them. Completed rows run from t + 5 down to t - 5. Trash and notes go by change stamp instead,
// newest first and oldest first, which is why the clock advances between their rows.
TEST_F(ReminderOperationsTest, ListsHaveTheirStatusesAndOrders) {
  const qint64 t = kStartMs + 3'600'000;
  const auto later = make(t + 2);
  const auto sentEarly = make(t, ReminderStatus::sent);
  const auto sameDue = make(t);
  const auto doneOld = make(t - 5, ReminderStatus::done);
  const auto doneNew = make(t + 5, ReminderStatus::done);
  clock.advanceMs(10);
  const auto trashedFirst = make(t, ReminderStatus::cancelled);
  const auto noteFirst = make(t, ReminderStatus::note);
  clock.advanceMs(10);
  const auto trashedLast = make(t, ReminderStatus::cancelled);
  const auto noteLast = make(t, ReminderStatus::note);

  EXPECT_EQ(idsOf(store->listActive()), (std::vector{sentEarly.id, sameDue.id, later.id}));
  EXPECT_EQ(idsOf(store->listCompleted()), (std::vector{doneNew.id, doneOld.id}));
  EXPECT_EQ(idsOf(store->listTrash()), (std::vector{trashedLast.id, trashedFirst.id}));
  EXPECT_EQ(idsOf(store->listNotes()), (std::vector{noteFirst.id, noteLast.id}));
}

// Runs each operation against every status. A refusal must return false and leave both the dirty
// flag and the stamp alone; an accepted call must change both. setStatus accepts all five, even
// done on a row that is already done.
TEST_F(ReminderOperationsTest, EachChangeAcceptsOnlyItsStatuses) {
  const qint64 future = kStartMs + 3'600'000;
  using Operation = std::function<bool(ReminderDatabase&, qint64 id)>;
  const struct {
    const char* name;
    Operation run;
    std::vector<ReminderStatus> accepted;
  } operations[] = {
      {"snooze",
       [&](ReminderDatabase& db, qint64 id) { return db.snooze(id, future); },
       {ReminderStatus::scheduled, ReminderStatus::sent, ReminderStatus::note}},
      {"rename",
       [](ReminderDatabase& db, qint64 id) { return db.renameReminder(id, QStringLiteral("n")); },
       {ReminderStatus::scheduled, ReminderStatus::sent, ReminderStatus::note}},
      {"restore",
       [&](ReminderDatabase& db, qint64 id) { return db.restore(id, future, kStartMs); },
       {ReminderStatus::done, ReminderStatus::cancelled}},
      {"setStatus",
       [](ReminderDatabase& db, qint64 id) { return db.setStatus(id, ReminderStatus::done); },
       {ReminderStatus::scheduled, ReminderStatus::sent, ReminderStatus::done,
        ReminderStatus::cancelled, ReminderStatus::note}},
  };
  for (const auto& operation : operations) {
    for (ReminderStatus status : kReminderStatuses) {
      const Reminder before = make(kStartMs + 1000, status);
      // New rows start dirty, so without this the dirty check below could not tell an accepted
      // change from a refused one.
      markAllClean();
      const bool accepted = std::find(operation.accepted.begin(), operation.accepted.end(),
                                      status) != operation.accepted.end();
      SCOPED_TRACE(std::string(operation.name) + " on " + toString(status).toStdString());
      EXPECT_EQ(operation.run(*store, before.id), accepted);
      const Reminder after = *store->getReminder(before.id);
      EXPECT_EQ(after.dirty, accepted);
      // The clock has not moved since the row was made, so an accepted change can only take the
      // old stamp plus one.
      EXPECT_EQ(after.updatedAt, accepted ? before.updatedAt + 1 : before.updatedAt);
    }
    EXPECT_FALSE(operation.run(*store, 999'999)) << operation.name << " on a missing id";
  }
}

TEST_F(ReminderOperationsTest, SnoozeAndRestoreRestartTheReminderAndClearRepeats) {
  const auto note = make(kStartMs, ReminderStatus::note);
  const auto done = make(kStartMs, ReminderStatus::done);
  // Gives both rows repeat values that are neither zero nor empty, so the cleared fields seen
  // below must come from snooze and restore.
  exec("UPDATE reminders SET nag_count = 3, next_nag_at = 5");

  ASSERT_TRUE(store->snooze(note.id, kStartMs + 600'000));
  ASSERT_TRUE(store->restore(done.id, kStartMs + 900'000, kStartMs));

  for (const auto& [id, due] :
       {std::pair{note.id, kStartMs + 600'000}, std::pair{done.id, kStartMs + 900'000}}) {
    const Reminder r = *store->getReminder(id);
    EXPECT_EQ(r.status, ReminderStatus::scheduled);
    EXPECT_EQ(r.dueAt, due);
    EXPECT_EQ(r.nagCount, 0);
    EXPECT_FALSE(r.nextNagAt);
  }
}

TEST_F(ReminderOperationsTest, SetStatusClearsTheRepeatTimeAndKeepsTheCount) {
  const auto sent = make(kStartMs, ReminderStatus::sent);
  exec("UPDATE reminders SET nag_count = 2, next_nag_at = 5");

  // Setting the status the row already has still counts as a change and drops the pending repeat
  // time. The count of 2 survives, whereas snooze and restore reset it to 0.
  ASSERT_TRUE(store->setStatus(sent.id, ReminderStatus::sent));

  const Reminder r = *store->getReminder(sent.id);
  EXPECT_FALSE(r.nextNagAt);
  EXPECT_EQ(r.nagCount, 2);
}

TEST_F(ReminderOperationsTest, RestoreRefusesADueTimeThatIsNotInTheFutureAndStampsWithGivenNow) {
  const auto trashed = make(kStartMs, ReminderStatus::cancelled);
  markAllClean();

  // The due time must be strictly later than the given now: equal is refused, just like 1 ms
  // earlier. A refused call leaves the row clean.
  EXPECT_FALSE(store->restore(trashed.id, kStartMs, kStartMs));
  EXPECT_FALSE(store->restore(trashed.id, kStartMs - 1, kStartMs));
  EXPECT_FALSE(store->getReminder(trashed.id)->dirty);

  // The clock still stands at kStartMs, so a stamp 5,000,000 ms later can only come from the now
  // argument.
  ASSERT_TRUE(store->restore(trashed.id, kStartMs + 10'000'000, kStartMs + 5'000'000));
  EXPECT_EQ(store->getReminder(trashed.id)->updatedAt, kStartMs + 5'000'000);
}

// A stamp is the larger of the current time and the old stamp plus one, so it rises with each
// change even if the clock does not. Two changes at kStartMs give +1 and +2, a third with the
// clock an hour back gives +3, and once the clock reads +50,000 that value wins.
TEST_F(ReminderOperationsTest, ChangeStampGrowsByOneWhenTheClockStandsStillOrGoesBack) {
  const auto r = make(kStartMs);
  ASSERT_TRUE(store->setStatus(r.id, ReminderStatus::sent));
  ASSERT_TRUE(store->renameReminder(r.id, QStringLiteral("again")));
  EXPECT_EQ(store->getReminder(r.id)->updatedAt, kStartMs + 2);

  clock.setMs(kStartMs - 3'600'000);
  ASSERT_TRUE(store->snooze(r.id, kStartMs));
  EXPECT_EQ(store->getReminder(r.id)->updatedAt, kStartMs + 3);

  clock.setMs(kStartMs + 50'000);
  ASSERT_TRUE(store->setStatus(r.id, ReminderStatus::done));
  EXPECT_EQ(store->getReminder(r.id)->updatedAt, kStartMs + 50'000);
}

// Deleted rows vanish from the list of dirty reminders too, so a deletion leaves no record there
// to be sent. Repeating a delete returns false and clearing an empty trash returns 0. Only the
// untouched done row is still listed.
TEST_F(ReminderOperationsTest, DeletingLeavesNothingForSync) {
  const auto dirty = make(kStartMs);
  make(kStartMs, ReminderStatus::cancelled);
  make(kStartMs, ReminderStatus::cancelled);
  const auto done = make(kStartMs, ReminderStatus::done);

  EXPECT_TRUE(store->deletePermanently(dirty.id));
  EXPECT_FALSE(store->deletePermanently(dirty.id));
  EXPECT_FALSE(store->getReminder(dirty.id));
  EXPECT_EQ(store->clearTrash(), 2);
  EXPECT_EQ(store->clearTrash(), 0);
  EXPECT_EQ(idsOf(store->listDirtyReminders()), std::vector{done.id});
}

}  // namespace
}  // namespace tickvale::testing
