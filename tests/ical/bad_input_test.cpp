/*
 * Feeds damaged, foreign and oversized bytes to the importer and checks that each is refused with
 * its own error code and leaves the reminders table empty. A table of named inputs drives the
 * first test, which passes each result straight on to the store, so a refusal has to come before a
 * row is written. The second test covers the step before parsing, reading a file from disk, where
 * only access and size matter and the contents are not judged.
 */
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <vector>

#include "../database/store_fixture.h"
#include "core/ical/ical_file.h"
#include "core/ical/ical_import_error.h"
#include "core/ical/ical_importer.h"
#include "ical_test_support.h"

namespace tickvale::testing {
namespace {

// Items must be whole lines ending in CRLF, because END:VCALENDAR is appended directly after them.
QByteArray calendarWith(const QByteArray& items) {
  return "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Test//Test//EN\r\n" + items +
         "END:VCALENDAR\r\n";
}

// Valid on its own. Placed ahead of a bad item, it shows that one bad item refuses the whole file,
// since otherwise this to-do would be imported and counted.
const QByteArray kGoodTodo =
    "BEGIN:VTODO\r\nUID:good-1\r\nSUMMARY:Fine\r\nDUE:20260401T090000Z\r\nEND:VTODO\r\n";

struct BadFile {
  const char* name;
  QByteArray bytes;
  IcalImportErrorCode code;
};

std::vector<BadFile> badFiles() {
  const QByteArray thunderbird = fixture("thunderbird.ics");
  // The long DESCRIPTION goes in before SUMMARY, so it sits inside the to-do and the calendar
  // stays well formed. Its value alone is kMaxBytes long, so the lines around it push the total
  // over the limit and size is the only reason to refuse it.
  QByteArray huge = calendarWith(kGoodTodo);
  huge.insert(huge.indexOf("SUMMARY"),
              "DESCRIPTION:" + QByteArray(IcalImporter::kMaxBytes, 'x') + "\r\n");
  // Inputs that contain NUL bytes pass their length explicitly, 16 for the PNG header and 21 for
  // the to-do, because QByteArray would otherwise end the literal at its first NUL.
  return {
      {"plain text", "Buy milk\nCall Anna tomorrow\n", IcalImportErrorCode::notICalendar},
      {"empty", "", IcalImportErrorCode::notICalendar},
      {"a vCard", "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Anna\r\nEND:VCARD\r\n",
       IcalImportErrorCode::notICalendar},
      {"a web page", "<html><body>BEGIN:VCALENDAR</body></html>",
       IcalImportErrorCode::notICalendar},
      {"a PNG", QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16), IcalImportErrorCode::notICalendar},
      {"a NUL inside", calendarWith(QByteArray("BEGIN:VTODO\r\nUID:x\0\r\n", 21) + kGoodTodo),
       IcalImportErrorCode::notICalendar},
      {"cut in the middle", thunderbird.left(thunderbird.size() * 3 / 5),
       IcalImportErrorCode::damaged},
      {"cut before END:VCALENDAR", thunderbird.left(thunderbird.lastIndexOf("END:VCALENDAR")),
       IcalImportErrorCode::damaged},
      {"a stray line in a to-do",
       calendarWith(kGoodTodo + "BEGIN:VTODO\r\nUID:x\r\nSUMMARY:y\r\nnot a property line\r\n"
                                "END:VTODO\r\n"),
       IcalImportErrorCode::damaged},
      {"an unreadable due time",
       calendarWith(kGoodTodo + "BEGIN:VTODO\r\nUID:x\r\nSUMMARY:y\r\nDUE:2026-04-01 09:00\r\n"
                                "END:VTODO\r\n"),
       IcalImportErrorCode::damaged},
      {"over 20 MiB", huge, IcalImportErrorCode::tooLarge},
      {"an event without a summary",
       calendarWith(kGoodTodo + "BEGIN:VEVENT\r\nUID:e\r\nDTSTART:20260401T090000Z\r\n"
                                "END:VEVENT\r\n"),
       IcalImportErrorCode::missingSummary},
      {"a to-do with a blank summary",
       calendarWith(kGoodTodo + "BEGIN:VTODO\r\nUID:t\r\nSUMMARY: \r\nEND:VTODO\r\n"),
       IcalImportErrorCode::missingSummary},
  };
}

using IcalBadInput = StoreTest;

TEST_F(IcalBadInput, IsRefusedWholeWithItsReasonAndNothingIsImported) {
  const IcalImporter importer(clock, 9);
  for (const BadFile& bad : badFiles()) {
    SCOPED_TRACE(bad.name);
    try {
      // The read is evaluated first, so when it throws, the store is never called. An exception of
      // another type is not caught here and fails the test.
      store->importReminders(importer.read(bad.bytes).reminders);
      ADD_FAILURE() << "imported";
    } catch (const IcalImportError& error) {
      EXPECT_EQ(error.code(), bad.code) << error.what();
    }
    // The store is shared by all the inputs, so the count must still be zero after each one.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM reminders"), 0);
  }
}

TEST(IcalFileReading, RefusesAMissingFileAndStopsReadingPastTheLimit) {
  QTemporaryDir dir;
  const QString large = dir.filePath(QStringLiteral("large.ics"));
  QFile file(large);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  // Resizing gives the file its length without writing the contents out; one byte over the limit
  // is the smallest size to be refused.
  ASSERT_TRUE(file.resize(IcalImporter::kMaxBytes + 1));
  file.close();
  const QString exact = dir.filePath(QStringLiteral("exact.ics"));
  QFile exactFile(exact);
  ASSERT_TRUE(exactFile.open(QIODevice::WriteOnly));
  ASSERT_TRUE(exactFile.resize(IcalImporter::kMaxBytes));
  exactFile.close();

  // Gives the error code of a failed read, or nullopt when the read succeeds.
  const auto codeOf = [](const QString& path) {
    try {
      readIcalFile(path);
    } catch (const IcalImportError& error) {
      return std::optional(error.code());
    }
    return std::optional<IcalImportErrorCode>();
  };
  EXPECT_EQ(codeOf(dir.filePath(QStringLiteral("missing.ics"))), IcalImportErrorCode::cannotRead);
  // A directory exists but cannot be read as a file, so it gets the same code as a missing path.
  EXPECT_EQ(codeOf(dir.path()), IcalImportErrorCode::cannotRead);
  EXPECT_EQ(codeOf(large), IcalImportErrorCode::tooLarge);
  // The limit itself is allowed. The bytes are all zero, which the importer would refuse, but
  // reading alone does not look at them.
  EXPECT_EQ(codeOf(exact), std::nullopt);
  EXPECT_EQ(readIcalFile(exact).size(), IcalImporter::kMaxBytes);
}

}  // namespace
}  // namespace tickvale::testing
