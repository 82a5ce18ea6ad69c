#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "core/ical/ical_importer.h"
#include "core/ical/ical_uid.h"
#include "ical_test_support.h"
#include "manual_clock.h"

namespace tickvale::testing {
namespace {

using Skips = std::map<IcalSkipReason, int>;

struct AppExport {
  const char* file;
  std::vector<ImportedReminder> expected;
  Skips skipped;
  int repeats;
};

QDate day(int month, int d) { return QDate(2026, month, d); }

ImportedReminder item(const QString& uid, const char* text, std::optional<qint64> due,
                      ReminderStatus status, std::optional<qint64> created) {
  return {.syncId = syncIdForIcalUid(uid),
          .text = QString::fromUtf8(text),
          .dueAt = due,
          .status = status,
          .createdAt = created};
}

// Each app's file, read at kImportNowMs with 08:00 as the morning hour. Every due time is
// worked out by hand from the file and Qt's zone data.
std::vector<AppExport> appExports() {
  const auto scheduled = ReminderStatus::scheduled;
  ImportedReminder yoga =
      item("c9f0f895fb98ab9159f51fd0297e236d7a1d2c3b", "Yoga", utcMs(day(4, 6), QTime(7, 0)),
           scheduled, utcMs(day(3, 15), QTime(10, 0)));
  yoga.originUrl = QStringLiteral("https://studio.example/classes/42");
  const QString standUp = QStringLiteral(
      "040000008200E00074C5B7101A82E00800000000D3E4F5A6B7C8D9010000000000000000100000"
      "00AAAABBBBCCCCDDDDEEEEFFFF00001111");
  return {
      {"thunderbird.ics",
       {
           // Due 18:00 on the first Monday of summer time, alarm 15 minutes before the due time.
           item("0f8e6a3c-2b1d-4c5e-9a7b-3d2e1f0a9b8c", "Renew the passport",
                msIn("Europe/Berlin", day(3, 30), QTime(17, 45)), scheduled,
                utcMs(day(3, 10), QTime(8, 15))),
           item("6d5c4b3a-1f2e-4d3c-8b9a-0e1f2a3b4c5d", "File the tax return",
                msIn("Europe/Berlin", day(3, 4), QTime(12, 0)), ReminderStatus::done,
                utcMs(day(3, 1), QTime(10, 0))),
           item("1e2d3c4b-5a69-4788-9a0b-c1d2e3f4a5b6", "Ideas for the garden", std::nullopt,
                ReminderStatus::note, utcMs(day(3, 2), QTime(7, 0))),
           // Weekly on Mondays since January: the next is the 23rd, alarm 5 minutes before.
           item("a1b2c3d4-e5f6-4a7b-8c9d-0e1f2a3b4c5d", "Team meeting",
                msIn("Europe/Berlin", day(3, 23), QTime(9, 55)), scheduled,
                utcMs(day(1, 1), QTime(10, 0))),
       },
       {},
       1},
      {"evolution.ics",
       {
           item("20260312T101500Z-4521-1000-1863-3@workstation", "Позвонить маме",
                localMs(day(3, 25), QTime(8, 0)), scheduled, utcMs(day(3, 12), QTime(10, 15))),
           item("20260313T080000Z-4521-1000-1863-4@workstation", "Концерт",
                msIn("Europe/Moscow", day(3, 27), QTime(18, 30)), scheduled,
                utcMs(day(3, 13), QTime(8, 0))),
           // All day on 1 April, alarm 15 hours before that day begins: 09:00 the day before.
           item("20260314T080000Z-4521-1000-1863-6@workstation", "День рождения Ани",
                localMs(day(4, 1), QTime(0, 0)) - 15 * 3'600'000, scheduled,
                utcMs(day(3, 14), QTime(8, 0))),
       },
       {},
       0},
      {"gnome-calendar.ics",
       {
           // 02:30 does not exist that night: the clocks jump from 02:00 to 03:00.
           item("8f14e45fceea167a5a36dedd4bea2543c4b8e9d1", "Night train arrives",
                msIn("Europe/Paris", day(3, 29), QTime(3, 0)), scheduled,
                utcMs(day(3, 15), QTime(10, 0))),
           yoga,
           item("d3d9446802a44259755d38e6d163e820a9b8c7d6", "Theatre",
                msIn("Europe/Paris", day(4, 22), QTime(20, 0)), ReminderStatus::cancelled,
                utcMs(day(3, 16), QTime(10, 0))),
       },
       {{IcalSkipReason::pastEvent, 1}},
       0},
      {"korganizer.ics",
       {
           item("7c1f0a2e-93d5-4a6e-b8d1-5f4c3b2a1e0d", "Book the train tickets",
                utcMs(day(4, 1), QTime(7, 0)), scheduled, utcMs(day(3, 15), QTime(9, 28))),
           item("2b9e1d4c-7a3f-4e8b-9c0d-6e5f4a3b2c1d", "Dentist (moved)",
                msIn("Europe/Paris", day(4, 10), QTime(10, 0)), ReminderStatus::cancelled,
                utcMs(day(3, 14), QTime(8, 0))),
       },
       {{IcalSkipReason::otherKind, 1}},
       0},
      {"web-calendar.ics",
       {
           // The file's own definition of "Pacific Standard Time": summer time from 8 March.
           item("040000008200E00074C5B7101A82E00800000000A0B1C2D3E4F5A601000000000000000010000000"
                "ABCDEF0123456789ABCDEF0123456789",
                "Quarterly review", msIn("America/Los_Angeles", day(4, 15), QTime(13, 45)),
                scheduled, std::nullopt),
           // A Windows zone name without a definition in the file.
           item("040000008200E00074C5B7101A82E00800000000B1C2D3E4F5A6B701000000000000000010000000"
                "FEDCBA9876543210FEDCBA9876543210",
                "Call with the Paris office", msIn("Europe/Paris", day(3, 24), QTime(16, 0)),
                scheduled, std::nullopt),
           // Floating, in the calendar's X-WR-TIMEZONE.
           item("040000008200E00074C5B7101A82E00800000000C2D3E4F5A6B7C801000000000000000010000000"
                "0123456789ABCDEF0123456789ABCDEF",
                "Dinner", msIn("America/New_York", day(3, 26), QTime(19, 0)), scheduled,
                std::nullopt),
           // Daily from the 16th, ten times; the 21st is excluded, and it is the 20th, 20:00 in
           // Tokyo: the 22nd is next.
           item(standUp, "Stand-up", msIn("Asia/Tokyo", day(3, 22), QTime(9, 30)), scheduled,
                std::nullopt),
       },
       {{IcalSkipReason::changedOccurrence, 1}},
       1},
      {"apple.ics",
       {
           // Floating times are local; the alarm rings 30 minutes before.
           item("5E0C3F4A-8B2D-4F61-9C7E-2A1B3C4D5E6F", "Doctor", localMs(day(4, 2), QTime(8, 0)),
                scheduled, utcMs(day(3, 10), QTime(9, 0))),
           item("9A8B7C6D-5E4F-4A3B-8C2D-1E0F9A8B7C6D", "Buy flowers",
                localMs(day(3, 28), QTime(17, 0)), scheduled, utcMs(day(3, 11), QTime(8, 0))),
           // Past but open: overdue, as if its notification had been shown.
           item("0B1C2D3E-4F5A-4B6C-9D7E-8F9A0B1C2D3E", "Return the library books",
                localMs(day(3, 15), QTime(10, 0)), ReminderStatus::sent,
                utcMs(day(3, 1), QTime(8, 0))),
           item("3C4D5E6F-7A8B-4C9D-8E0F-1A2B3C4D5E6F", "Public holiday",
                localMs(day(4, 3), QTime(8, 0)), scheduled, utcMs(day(3, 12), QTime(8, 0))),
       },
       {},
       0},
  };
}

TEST(IcalAppFixtures, EachAppsExportReadsFieldByField) {
  const ManualClock clock(kImportNowMs);
  const IcalImporter importer(clock, 8);
  for (const AppExport& app : appExports()) {
    SCOPED_TRACE(app.file);
    const IcalImportResult result = importer.read(fixture(app.file));
    ASSERT_EQ(result.reminders.size(), app.expected.size());
    for (std::size_t i = 0; i < app.expected.size(); ++i) {
      EXPECT_EQ(result.reminders[i], app.expected[i]);
    }
    EXPECT_EQ(result.skipped, app.skipped);
    EXPECT_EQ(result.repeatsAsNextOccurrence, app.repeats);
  }
}

}  // namespace
}  // namespace tickvale::testing
