/*
 * Runs importReminders on the fixture's store and checks both the returned counts and the rows
 * left behind. An item with an unknown sync id becomes a new row, one with a known id updates its
 * row or is counted as unchanged, and a failure undoes the whole import. Several tests call
 * markAllClean first and then advance the clock, so that a dirty flag or a new updatedAt
 * afterwards can only come from the import.
 */
#include <gtest/gtest.h>

#include <vector>

#include "../database/store_fixture.h"
#include "core/ical/ical_exporter.h"
#include "core/ical/ical_importer.h"
#include "ical_test_support.h"

namespace tickvale::testing {
namespace {

class IcalStoreImport : public StoreTest {
 protected:
  // A due of nullopt stands for an entry that has no due time. The creation time and origin stay
  // unset unless a test fills them in.
  ImportedReminder imported(const QString& syncId, const char* text, std::optional<qint64> due,
                            ReminderStatus status = ReminderStatus::scheduled) {
    return {.syncId = syncId, .text = QString::fromUtf8(text), .dueAt = due, .status = status};
  }

  // Joins the lists in a fixed order, so the results of two calls can be compared directly with
  // ==.
  std::vector<Reminder> everything() {
    std::vector<Reminder> all;
    for (const auto& list :
         {store->listActive(), store->listCompleted(), store->listTrash(), store->listNotes()}) {
      all.insert(all.end(), list.begin(), list.end());
    }
    return all;
  }
};

TEST_F(IcalStoreImport, NewSyncIdsAreCreatedAsLocalChangesTheListsShowAtOnce) {
  store->listActive();  // the lists are kept from here on
  const QString id = ReminderDatabase::generateUuidV4();
  ImportedReminder item = imported(id, "Pay--rent", kStartMs + 60'000);
  item.createdAt = kStartMs - 86'400'000;
  item.origin = QStringLiteral("Anna");
  item.originUrl = QStringLiteral("https://chat.example/anna");
  const ImportedReminder note =
      imported(ReminderDatabase::generateUuidV4(), "Garden", std::nullopt, ReminderStatus::note);

  EXPECT_EQ(store->importReminders({item, note}), (ImportCounts{.created = 2}));

  ASSERT_EQ(store->listActive().size(), 1u);
  const Reminder r = store->listActive()[0];
  EXPECT_EQ(r.syncId, id);
  // The double hyphen of the imported text is stored as a dash, so imported text is not kept byte
  // for byte.
  EXPECT_EQ(r.text, QStringLiteral("Pay—rent"));
  EXPECT_EQ(r.dueAt, kStartMs + 60'000);
  EXPECT_EQ(r.origin, item.origin);
  EXPECT_EQ(r.originUrl, item.originUrl);
  EXPECT_EQ(r.createdAt, kStartMs - 86'400'000);
  // The creation time comes from the item, a day (86'400'000 ms) before the start, while the
  // update time is the moment of the import.
  EXPECT_EQ(r.updatedAt, kStartMs);
  EXPECT_TRUE(r.dirty);
  ASSERT_EQ(store->listNotes().size(), 1u);
  EXPECT_EQ(store->listNotes()[0].dueAt, kStartMs) << "a note without a due time gets now";
  EXPECT_EQ(store->listNotes()[0].createdAt, kStartMs);
  EXPECT_EQ(store->listDirtyReminders().size(), 2u);
}

TEST_F(IcalStoreImport, AKnownSyncIdIsUpdatedInPlaceOrLeftAloneWhenNothingDiffers) {
  const qint64 due = kStartMs + 3'600'000;
  const Reminder sent = make(due, ReminderStatus::sent, QStringLiteral("Sent one"));
  // Gives the sent reminder a repeat count and a next repeat ten minutes after its due time, so
  // that the checks below can tell whether the import reset them.
  exec("UPDATE reminders SET nag_count = 2, next_nag_at = " + std::to_string(due + 600'000) +
       " WHERE id = " + std::to_string(sent.id));
  const Reminder renamed = make(due, ReminderStatus::scheduled, QStringLiteral("Old text"));
  const Reminder moved = make(due, ReminderStatus::sent, QStringLiteral("Moved"));
  const Reminder finished = make(due, ReminderStatus::scheduled, QStringLiteral("Finished"));
  const Reminder note = make(due, ReminderStatus::note, QStringLiteral("Note"));
  markAllClean();
  const Reminder noteBefore = *store->getReminder(note.id);
  // Five seconds separate the import from the creation of the rows, while the due time, an hour
  // after the start, still lies ahead.
  clock.advanceMs(5'000);
  const qint64 now = clock.nowMs();

  const ImportCounts counts = store->importReminders({
      // Delivered and not yet acknowledged: still the same reminder to come.
      imported(sent.syncId, "Sent one", due),
      imported(renamed.syncId, "New text", due),
      imported(moved.syncId, "Moved", due + 86'400'000),
      imported(finished.syncId, "Finished", due, ReminderStatus::done),
      imported(note.syncId, "Note", std::nullopt, ReminderStatus::note),
  });

  // Updated are the renamed, moved and finished reminders; unchanged are the sent one and the
  // note. The sent one counts as unchanged although the item says scheduled, because its text and
  // due time agree.
  EXPECT_EQ(counts, (ImportCounts{.updated = 3, .unchanged = 2}));
  const Reminder sentNow = *store->getReminder(sent.id);
  EXPECT_EQ(sentNow.status, ReminderStatus::sent);
  EXPECT_EQ(sentNow.nagCount, 2);
  EXPECT_EQ(sentNow.nextNagAt, due + 600'000);
  // An unchanged reminder must not be marked dirty, or importing a file again would turn every row
  // in it into a local change.
  EXPECT_FALSE(sentNow.dirty);
  EXPECT_EQ(*store->getReminder(note.id), noteBefore) << "a note keeps its due time";

  const Reminder renamedNow = *store->getReminder(renamed.id);
  EXPECT_EQ(renamedNow.text, QStringLiteral("New text"));
  EXPECT_EQ(renamedNow.updatedAt, now);
  EXPECT_TRUE(renamedNow.dirty);

  const Reminder movedNow = *store->getReminder(moved.id);
  EXPECT_EQ(movedNow.status, ReminderStatus::scheduled) << "moved to a new time, it waits again";
  EXPECT_EQ(movedNow.dueAt, due + 86'400'000);
  EXPECT_EQ(movedNow.nagCount, 0);
  EXPECT_FALSE(movedNow.nextNagAt);

  EXPECT_EQ(store->getReminder(finished.id)->status, ReminderStatus::done);
  EXPECT_EQ(idsOf(store->listCompleted()), (std::vector{finished.id}));
}

TEST_F(IcalStoreImport, ADueTimeThatAgreesToTheSecondIsTheSameDueTime) {
  const qint64 due = kStartMs + 3'600'123;
  const Reminder r = make(due, ReminderStatus::scheduled, QStringLiteral("Snoozed"));
  markAllClean();
  // Cuts the due time to the whole second, as a file would carry it: the trailing 123 ms are lost.
  const qint64 inFile = due / 1000 * 1000;

  EXPECT_EQ(store->importReminders({imported(r.syncId, "Snoozed", inFile)}),
            (ImportCounts{.unchanged = 1}));
  // The stored milliseconds survive, since the imported value is only a coarser form of the same
  // time.
  EXPECT_EQ(store->getReminder(r.id)->dueAt, due);
  EXPECT_EQ(store->importReminders({imported(r.syncId, "Snoozed", inFile + 1000)}),
            (ImportCounts{.updated = 1}));
  // One second more is a real difference, and the row then takes the file's value exactly, without
  // the old milliseconds.
  EXPECT_EQ(store->getReminder(r.id)->dueAt, inFile + 1000);
}

TEST_F(IcalStoreImport, ImportingItsOwnExportChangesNothing) {
  const qint64 due = kStartMs + 3'600'000;
  // Covers two losses at once: the file drops the 234 ms, and because the due time is still ahead
  // the entry reads back as scheduled rather than sent. Neither may count as a change.
  make(due + 1'234, ReminderStatus::sent, QStringLiteral("Sent, at an odd millisecond"));
  make(due, ReminderStatus::done, QStringLiteral("Done"));
  make(due, ReminderStatus::cancelled, QStringLiteral("Trashed"));
  make(due, ReminderStatus::note, QStringLiteral("Note"));
  make(due, ReminderStatus::scheduled, QStringLiteral("Waiting"));
  markAllClean();
  const std::vector<Reminder> before = everything();
  // An unwanted write would now leave a later updatedAt, which the comparison of whole reminders
  // at the end would catch.
  clock.advanceMs(60'000);

  const QByteArray file = IcalExporter(clock).write(before);
  const ImportCounts counts = store->importReminders(IcalImporter(clock, 9).read(file).reminders);

  EXPECT_EQ(counts, (ImportCounts{.unchanged = int(before.size())}));
  EXPECT_EQ(everything(), before);
}

TEST_F(IcalStoreImport, AFailureInsideTheImportLeavesNothingOfIt) {
  const Reminder existing = make(kStartMs + 60'000, ReminderStatus::scheduled, QStringLiteral("a"));
  // The trigger refuses only the item named "third", which stands behind a rename and an insert
  // that are acceptable. In SQLite, ABORT undoes just the failing statement, so the two earlier
  // changes vanish only if the import rolls back its own transaction.
  exec(
      "CREATE TRIGGER refuse BEFORE INSERT ON reminders WHEN NEW.text = 'third' "
      "BEGIN SELECT RAISE(ABORT, 'refused'); END");
  const std::vector<ImportedReminder> items = {
      imported(existing.syncId, "a, renamed", kStartMs + 60'000),
      imported(ReminderDatabase::generateUuidV4(), "second", kStartMs),
      imported(ReminderDatabase::generateUuidV4(), "third", kStartMs),
  };

  EXPECT_THROW(store->importReminders(items), SQLite::Exception);

  EXPECT_EQ(scalar("SELECT COUNT(*) FROM reminders"), 1);
  EXPECT_EQ(*store->getReminder(existing.id), existing);
  // The list must agree with the table as well: a reminder that was rolled back may not linger in
  // it.
  EXPECT_EQ(store->listActive().size(), 1u);
}

}  // namespace
}  // namespace tickvale::testing
