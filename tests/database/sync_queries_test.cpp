/*
 * Exercises the store's side of a sync round: listing dirty reminders to send, acknowledging them,
 * keeping the cursor, and merging what the server returns. updatedAt acts as the version
 * throughout: it orders the outgoing list, decides whether an acknowledgement still applies, and
 * decides whether a remote item overwrites the local row. A merge also reports which local
 * reminders should lose their notification, and it takes effect as a whole or not at all.
 */
#include <SQLiteCpp/Exception.h>
#include <gtest/gtest.h>

#include <vector>

#include "store_fixture.h"

namespace tickvale::testing {
namespace {

// Keeps the local sync id, so the merge finds the row, and the local due time, on which the
// dismissal of scheduled items depends. The other contents differ from what make() produces, so an
// overwrite is visible.
RemoteReminderDto remote(const Reminder& local, ReminderStatus status, qint64 updatedAt) {
  return RemoteReminderDto{.syncId = local.syncId,
                           .text = QStringLiteral("from server"),
                           .origin = QStringLiteral("bot"),
                           .originUrl = QStringLiteral("https://t.me/bot"),
                           .dueAt = local.dueAt,
                           .status = status,
                           .nextNagAt = 123,
                           .nagCount = 2,
                           .createdAt = 7,
                           .updatedAt = updatedAt};
}

// An item whose id matches no local row. Fields left out keep the defaults of the type, and an
// empty syncId gives an item without identity.
RemoteReminderDto unknown(const char* syncId, ReminderStatus status) {
  return RemoteReminderDto{.syncId = QString::fromLatin1(syncId),
                           .text = QStringLiteral("new"),
                           .dueAt = 1000,
                           .status = status,
                           .createdAt = 10,
                           .updatedAt = 20};
}

using SyncQueriesTest = StoreTest;

TEST_F(SyncQueriesTest, DirtyRemindersComeOldestChangeFirstAtMostFiveHundred) {
  std::vector<qint64> created;
  // Even i gives offset 1000 - i and odd i gives i: 1000, 1, 998, 3 and so on. The 502 dirty rows
  // exceed the limit of 500 by two.
  for (int i = 0; i < 502; ++i) {
    // Stamps fall back and forth so neither id nor insertion order equals change order.
    clock.setMs(kStartMs + (i % 2 == 0 ? 1000 - i : i));
    created.push_back(store->createReminder(kStartMs, QStringLiteral("r")).id);
  }
  const auto clean = store->createReminder(kStartMs, QStringLiteral("clean"));
  // With updated_at 0 this row would come first if the query forgot to filter by the dirty flag.
  exec("UPDATE reminders SET dirty = 0, updated_at = 0 WHERE id = " + std::to_string(clean.id));

  const auto dirty = store->listDirtyReminders();

  ASSERT_EQ(dirty.size(), 500u);
  // Compares neighbours: the stamp must rise, and for equal stamps the id must.
  for (std::size_t i = 1; i < dirty.size(); ++i) {
    const bool ordered =
        dirty[i - 1].updatedAt < dirty[i].updatedAt ||
        (dirty[i - 1].updatedAt == dirty[i].updatedAt && dirty[i - 1].id < dirty[i].id);
    ASSERT_TRUE(ordered) << "at " << i;
  }
  // Offset 1 comes from i = 1 and is the smallest among the dirty rows.
  EXPECT_EQ(dirty.front().updatedAt, kStartMs + 1);
}

TEST_F(SyncQueriesTest, CursorDefaultsToZeroAndIgnoresNonIntegers) {
  EXPECT_EQ(store->getSyncCursor(), 0);
  store->setSyncCursor(17);
  // The second call overwrites the first, and the value does not fit into 32 bits, so narrowing
  // anywhere on the way would change it.
  store->setSyncCursor(9'000'000'000);
  EXPECT_EQ(store->getSyncCursor(), 9'000'000'000);
  // SQLite's own cast would read this text as 12. The result must be 0, so the text is accepted
  // only if all of it is a number.
  exec("UPDATE settings SET value = '12abc' WHERE key = 'sync_cursor'");
  EXPECT_EQ(store->getSyncCursor(), 0);
}

TEST_F(SyncQueriesTest, AcknowledgementKeepsARowDirtyThatChangedAfterItWasSent) {
  const auto unchanged = make(kStartMs);
  const auto edited = make(kStartMs);
  const auto notSent = make(kStartMs);
  // Maps each sync id to the updatedAt it had when sent. An acknowledgement clears the flag only
  // if the row still carries that stamp; the id without a row is ignored.
  std::map<QString, qint64> sent{{unchanged.syncId, unchanged.updatedAt},
                                 {edited.syncId, edited.updatedAt},
                                 {QStringLiteral("never-sent"), kStartMs}};
  // The test does not move the clock, so the rename has to raise updatedAt by itself. Otherwise
  // the acknowledgement would match and the edit would never be sent.
  store->renameReminder(edited.id, QStringLiteral("edited meanwhile"));

  store->markRemindersSynced(sent);
  store->markRemindersSynced({});

  // edited has the smaller id but comes last, because its stamp is now the later one.
  EXPECT_EQ(idsOf(store->listDirtyReminders()), (std::vector{notSent.id, edited.id}));
}

TEST_F(SyncQueriesTest, MergeInsertsUpdatesOrSkipsByVersionAndListsStaleNotifications) {
  const qint64 now = kStartMs;
  const auto newer = make(now + 60'000);
  const auto tie = make(now + 60'000);
  const auto older = make(now + 60'000);
  const auto sentHere = make(now - 60'000);
  const auto pastHere = make(now - 60'000);
  const auto noted = make(now + 60'000);

  // Stamp +5 beats the local row, an equal stamp also lets the server win, and -1 is skipped. An
  // unknown scheduled item is inserted, but an unknown cancelled one is not, as there is nothing
  // to cancel. That makes 8 items less older and the last one: 6 applied.
  const auto result = store->mergeRemoteReminders({
      remote(newer, ReminderStatus::done, now + 5),
      remote(tie, ReminderStatus::scheduled, tie.updatedAt),
      remote(older, ReminderStatus::cancelled, older.updatedAt - 1),
      remote(sentHere, ReminderStatus::sent, now + 5),
      remote(pastHere, ReminderStatus::scheduled, now + 5),
      remote(noted, ReminderStatus::note, now + 5),
      unknown("aaaaaaaa-0000-4000-8000-000000000001", ReminderStatus::scheduled),
      unknown("aaaaaaaa-0000-4000-8000-000000000002", ReminderStatus::cancelled),
  });

  EXPECT_EQ(result.applied, 6);
  // Only reminders that no longer should be on screen as delivered: finished, trashed,
  // turned into notes, or scheduled for later.
  EXPECT_EQ(result.dismissIds, (std::vector{newer.id, tie.id, noted.id}));

  const Reminder overwritten = *store->getReminder(newer.id);
  // The local id survives, while even createdAt is taken from the server. dirty becomes false,
  // since the row now equals the server's copy.
  EXPECT_EQ(overwritten, (Reminder{.id = newer.id,
                                   .syncId = newer.syncId,
                                   .text = QStringLiteral("from server"),
                                   .origin = QStringLiteral("bot"),
                                   .originUrl = QStringLiteral("https://t.me/bot"),
                                   .dueAt = newer.dueAt,
                                   .status = ReminderStatus::done,
                                   .nextNagAt = 123,
                                   .nagCount = 2,
                                   .createdAt = 7,
                                   .updatedAt = now + 5,
                                   .dirty = false}));
  EXPECT_FALSE(store->getReminder(tie.id)->dirty);
  // Comparing the whole record shows that a skipped item leaves even the dirty flag alone.
  EXPECT_EQ(store->getReminder(older.id), older);

  EXPECT_EQ(scalar("SELECT COUNT(*) FROM reminders WHERE sync_id = "
                   "'aaaaaaaa-0000-4000-8000-000000000001' AND dirty = 0 AND text = 'new'"),
            1);
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM reminders WHERE sync_id = "
                   "'aaaaaaaa-0000-4000-8000-000000000002'"),
            0);
}

TEST_F(SyncQueriesTest, MergeOfNothingReportsNothing) {
  EXPECT_EQ(store->mergeRemoteReminders({}), MergeRemoteResult{});
}

TEST_F(SyncQueriesTest, ItemsWithoutASyncIdAreNotStored) {
  // Two such items are sent because, once stored, the first could be taken for a match of the
  // second.
  const auto result = store->mergeRemoteReminders(
      {unknown("", ReminderStatus::scheduled), unknown("", ReminderStatus::done)});
  EXPECT_EQ(result.applied, 0);
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM reminders"), 0);
}

TEST_F(SyncQueriesTest, AnSqlErrorInsideAMergeUndoesTheWholeMergeAndReachesTheCaller) {
  const auto local = make(kStartMs);
  // The third item fails after two rows were already written.
  exec(
      "CREATE TRIGGER refuse_item BEFORE INSERT ON reminders "
      "WHEN NEW.sync_id = 'bbbbbbbb-0000-4000-8000-000000000002' "
      "BEGIN SELECT RAISE(ABORT, 'item refused'); END;");

  // The first item updates the local row, the second inserts one and the third is refused.
  // RAISE(ABORT) undoes only its own statement, so the first two writes disappear only if the
  // merge rolls back its transaction.
  const std::vector<RemoteReminderDto> items{
      remote(local, ReminderStatus::done, local.updatedAt + 1),
      unknown("bbbbbbbb-0000-4000-8000-000000000001", ReminderStatus::scheduled),
      unknown("bbbbbbbb-0000-4000-8000-000000000002", ReminderStatus::scheduled),
  };
  try {
    store->mergeRemoteReminders(items);
    FAIL() << "expected the trigger's error";
  } catch (const SQLite::Exception& error) {
    EXPECT_STREQ(error.what(), "item refused");
  }

  // The local row is back to its old content and version, and the count of 1 shows that the second
  // item's insert is gone.
  EXPECT_EQ(store->getReminder(local.id), local);
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM reminders"), 1);

  // The failed statements are usable again once the cause is gone.
  exec("DROP TRIGGER refuse_item");
  // The same list now goes through completely: one update and two inserts.
  EXPECT_EQ(store->mergeRemoteReminders(items).applied, 3);
}

}  // namespace
}  // namespace tickvale::testing
