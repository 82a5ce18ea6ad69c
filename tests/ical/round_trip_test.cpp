#include <gtest/gtest.h>

#include <vector>

#include "../database/store_fixture.h"
#include "core/ical/ical_exporter.h"
#include "core/ical/ical_importer.h"
#include "ical_test_support.h"

namespace tickvale::testing {
namespace {

struct Row {
  const char* text;
  qint64 dueAt;
  ReminderStatus status;
  std::optional<QString> origin{};
  std::optional<QString> originUrl{};
};

// Around each change of the clocks in Paris and New York (late March, late October, early
// November), both readings of a repeated hour, and plain days in summer and winter; run in
// each of the three zones. Instants are given in UTC so that every zone meets all of them.
std::vector<Row> rows() {
  const auto at = [](int month, int day, int hour, int minute) {
    return utcMs(QDate(2026, month, day), QTime(hour, minute));
  };
  const auto scheduled = ReminderStatus::scheduled;
  return {
      {"Paris: before the clocks go forward", at(3, 29, 0, 30), scheduled},
      {"Paris: after the clocks go forward", at(3, 29, 1, 30), scheduled},
      {"Paris: 02:30 the first time", at(10, 25, 0, 30), scheduled},
      {"Paris: 02:30 the second time", at(10, 25, 1, 30), scheduled},
      {"Paris: after the clocks go back", at(10, 25, 2, 30), ReminderStatus::sent},
      {"New York: before the clocks go forward", at(3, 8, 6, 30), scheduled},
      {"New York: after the clocks go forward", at(3, 8, 7, 30), ReminderStatus::done},
      {"New York: 01:30 the first time", at(11, 1, 5, 30), ReminderStatus::cancelled},
      {"New York: 01:30 the second time", at(11, 1, 6, 30), scheduled},
      {"Tokyo: morning, summer", at(7, 1, 0, 0), scheduled},
      {"Winter, one second before midnight UTC", at(12, 31, 23, 59) + 59'000, scheduled},
      {"Позвонить Ане — про билеты, вокзал; и\nеще одна строка, длинная, чтобы её перенесли",
       at(4, 2, 15, 45), scheduled},
      {"From a shared list", at(5, 1, 8, 0), scheduled, QStringLiteral("Bob, the sender"),
       QStringLiteral("https://lists.example/b?x=1;y=2")},
      {"A note", at(1, 2, 3, 4), ReminderStatus::note},
  };
}

Reminder reminderFor(const Row& row, qint64 id) {
  return {.id = id,
          .syncId = ReminderDatabase::generateUuidV4(),
          .text = QString::fromUtf8(row.text),
          .origin = row.origin,
          .originUrl = row.originUrl,
          .dueAt = row.dueAt,
          .status = row.status,
          .createdAt = utcMs(QDate(2026, 1, 10), QTime(8, 0)) + id * 1000,
          .updatedAt = utcMs(QDate(2026, 2, 10), QTime(8, 0)) + id * 1000};
}

// What Tickvale reads back: an open reminder is overdue once its time has passed, as if its
// notification had been shown, and still to come otherwise.
ReminderStatus statusAfterRoundTrip(const Reminder& original, qint64 nowMs) {
  if (original.status != ReminderStatus::scheduled && original.status != ReminderStatus::sent) {
    return original.status;
  }
  return original.dueAt <= nowMs ? ReminderStatus::sent : ReminderStatus::scheduled;
}

class IcalRoundTrip : public StoreTest {};

TEST_F(IcalRoundTrip, ExportedRemindersComeBackIntoAFreshStoreAsTheyWere) {
  std::vector<Reminder> exported;
  for (const Row& row : rows()) exported.push_back(reminderFor(row, qint64(exported.size()) + 1));
  clock.setMs(kImportNowMs);
  const QByteArray file = IcalExporter(clock).write(exported);

  const ImportCounts counts = store->importReminders(IcalImporter(clock, 9).read(file).reminders);
  EXPECT_EQ(counts, (ImportCounts{.created = int(exported.size())}));

  for (const Reminder& original : exported) {
    SCOPED_TRACE(original.text.toStdString());
    const std::optional<Reminder> back = store->getReminder(
        scalar("SELECT id FROM reminders WHERE sync_id = '" + original.syncId.toStdString() + "'"));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->text, original.text);
    EXPECT_EQ(back->status, statusAfterRoundTrip(original, kImportNowMs));
    // iCalendar carries whole seconds; a note has no due time to carry.
    EXPECT_EQ(back->dueAt, original.status == ReminderStatus::note ? kImportNowMs
                                                                   : original.dueAt / 1000 * 1000);
    EXPECT_EQ(back->origin, original.origin);
    EXPECT_EQ(back->originUrl, original.originUrl);
    EXPECT_EQ(back->createdAt, original.createdAt);
  }
}

}  // namespace
}  // namespace tickvale::testing
