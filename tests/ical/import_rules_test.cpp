/*
 * Checks the importer's rules on small calendars built in memory: which instant an item falls due,
 * what is skipped and why, how far repeats are walked, and how zones and missing UIDs are handled.
 * Helpers wrap property lines into items and items into a calendar, and the fixture reads the
 * result with a clock fixed at 2026-03-20 11:00 UTC. Expected times are computed through Qt, so
 * they do not depend on the importer's own zone handling. Times described as past or still to come
 * are relative to that fixed clock.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/ical/ical_importer.h"
#include "core/ical/ical_repeat_walker.h"
#include "core/ical/ical_uid.h"
#include "ical_test_support.h"
#include "manual_clock.h"

namespace tickvale::testing {
namespace {

QByteArray calendarWith(const QByteArray& items) {
  return "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Test//Test//EN\r\n" + items +
         "END:VCALENDAR\r\n";
}

// The UID doubles as the summary, so tests can recognise a reminder by its text. The lines are
// complete properties, each ending in CRLF, because END follows directly.
QByteArray todo(const QByteArray& uid, const QByteArray& lines) {
  return "BEGIN:VTODO\r\nUID:" + uid + "\r\nSUMMARY:" + uid + "\r\n" + lines + "END:VTODO\r\n";
}

QByteArray event(const QByteArray& uid, const QByteArray& lines) {
  return "BEGIN:VEVENT\r\nUID:" + uid + "\r\nSUMMARY:" + uid + "\r\n" + lines + "END:VEVENT\r\n";
}

class IcalImportRules : public ::testing::Test {
 protected:
  // Each call builds a new importer, so nothing carries over from one read to the next except the
  // clock.
  IcalImportResult read(const QByteArray& text, int morningHour = 9) const {
    return IcalImporter(clock, morningHour).read(text);
  }

  ManualClock clock{kImportNowMs};
};

TEST_F(IcalImportRules, DueTimesOfItemsWrittenInOtherWays) {
  const QDate day(2026, 4, 7);
  // With an alarm, the due time is the alarm's and not the item's. That also decides which
  // occurrence of a repeat is next. In case i, today's 11:30 start is ahead but its 10:30 alarm
  // has passed, so tomorrow's 10:30 is taken; in case i2, today's 10:30 is past but its alarm at
  // 11:30 is not, so today still counts. A trigger without RELATED counts from the start: in case
  // f, 08:00 plus 30 minutes gives 08:30, although the to-do is due at 12:00.
  const struct {
    const char* name;
    QByteArray item;
    std::optional<qint64> due;
  } cases[] = {
      {"a TZID no zone goes by reads as floating, local",
       todo("a", "DUE;TZID=Mars/Olympus_Mons:20260407T101500\r\n"), localMs(day, QTime(10, 15))},
      {"a TZID shaped like a path is not followed",
       todo("b", "DUE;TZID=../../../../dev/stdin:20260407T101500\r\n"),
       localMs(day, QTime(10, 15))},
      {"an Olson id after a vendor prefix",
       todo("c", "DUE;TZID=/mozilla.org/20070129_1/Asia/Tokyo:20260407T101500\r\n"),
       msIn("Asia/Tokyo", day, QTime(10, 15))},
      {"GMT", todo("d", "DUE;TZID=GMT:20260407T101500\r\n"), utcMs(day, QTime(10, 15))},
      {"a to-do with only a start falls due at it",
       todo("e", "DTSTART;TZID=Europe/London:20260407T101500\r\n"),
       msIn("Europe/London", day, QTime(10, 15))},
      {"an alarm relative to the start of a to-do",
       todo("f",
            "DTSTART:20260407T080000Z\r\nDUE:20260407T120000Z\r\nBEGIN:VALARM\r\n"
            "ACTION:DISPLAY\r\nDESCRIPTION:x\r\nTRIGGER:PT30M\r\nEND:VALARM\r\n"),
       utcMs(day, QTime(8, 30))},
      {"an event's alarm relative to its end given as a duration",
       event("g",
             "DTSTART:20260407T080000Z\r\nDURATION:PT2H\r\nBEGIN:VALARM\r\nACTION:DISPLAY\r\n"
             "DESCRIPTION:x\r\nTRIGGER;RELATED=END:-PT10M\r\nEND:VALARM\r\n"),
       utcMs(day, QTime(9, 50))},
      {"only the first alarm counts",
       todo("h",
            "DUE:20260407T120000Z\r\nBEGIN:VALARM\r\nACTION:DISPLAY\r\nDESCRIPTION:x\r\n"
            "TRIGGER:-PT1H\r\nEND:VALARM\r\nBEGIN:VALARM\r\nACTION:DISPLAY\r\nDESCRIPTION:x\r\n"
            "TRIGGER:-PT2H\r\nEND:VALARM\r\n"),
       utcMs(day, QTime(11, 0))},
      {"a repeat whose alarm today has rung goes on to tomorrow's",
       event("i",
             "DTSTART:20260310T113000Z\r\nRRULE:FREQ=DAILY\r\nBEGIN:VALARM\r\nACTION:DISPLAY\r\n"
             "DESCRIPTION:x\r\nTRIGGER:-PT1H\r\nEND:VALARM\r\n"),
       utcMs(QDate(2026, 3, 21), QTime(10, 30))},
      {"a repeat due an hour ago whose alarm an hour after is still to come",
       todo("i2",
            "DUE:20260310T103000Z\r\nRRULE:FREQ=DAILY\r\nBEGIN:VALARM\r\nACTION:DISPLAY\r\n"
            "DESCRIPTION:x\r\nTRIGGER;RELATED=END:PT1H\r\nEND:VALARM\r\n"),
       utcMs(QDate(2026, 3, 20), QTime(11, 30))},
      {"a repeat that ended long ago: an open to-do is overdue at its first time",
       todo("j", "DUE:20250101T090000Z\r\nRRULE:FREQ=WEEKLY;UNTIL=20250301T000000Z\r\n"),
       utcMs(QDate(2025, 1, 1), QTime(9, 0))},
      {"an hourly repeat from years ago, more occurrences than are walked one by one",
       event("hourly", "DTSTART:20200101T001500Z\r\nRRULE:FREQ=HOURLY\r\n"),
       utcMs(QDate(2026, 3, 20), QTime(11, 15))},
      {"a yearly all-day repeat",
       event("k", "DTSTART;VALUE=DATE:20000507\r\nRRULE:FREQ=YEARLY\r\n"),
       localMs(QDate(2026, 5, 7), QTime(9, 0))},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const IcalImportResult result = read(calendarWith(c.item));
    // Stops the test on a wrong count, because the next line reads the first element.
    ASSERT_EQ(result.reminders.size(), 1u);
    EXPECT_EQ(result.reminders[0].dueAt, c.due);
  }
}

TEST_F(IcalImportRules, SkipsAndRepeatsAreCountedByReason) {
  // Seven events and to-dos and one free/busy block go in, and four reminders come out. The repeat
  // with COUNT=3 had its last occurrence on 3 January 2025, so it is a past event, unlike an open
  // to-do whose repeat has ended, which is kept as overdue.
  const QByteArray text = calendarWith(
      // Ended an hour ago, though it began yesterday: over.
      event("over", "DTSTART:20260319T100000Z\r\nDTEND:20260320T100000Z\r\n") +
      // Began an hour ago and still going: not over, and due already.
      event("ongoing", "DTSTART:20260320T100000Z\r\nDTEND:20260320T130000Z\r\n") +
      // An all-day event today is not over before the day is.
      event("today", "DTSTART;VALUE=DATE:20260320\r\n") +
      event("ended repeat", "DTSTART:20250101T090000Z\r\nRRULE:FREQ=DAILY;COUNT=3\r\n") +
      event("weekly", "DTSTART:20260101T090000Z\r\nRRULE:FREQ=WEEKLY\r\n") +
      todo("twice", "DUE:20260401T090000Z\r\n") + todo("twice", "DUE:20260402T090000Z\r\n") +
      "BEGIN:VFREEBUSY\r\nUID:fb\r\nDTSTAMP:20260101T000000Z\r\nEND:VFREEBUSY\r\n");

  const IcalImportResult result = read(text);

  std::vector<QString> texts;
  for (const ImportedReminder& r : result.reminders) texts.push_back(r.text);
  // Reminders keep the order of the file, which the index in the next check relies on.
  EXPECT_EQ(texts, (std::vector<QString>{"ongoing", "today", "weekly", "twice"}));
  EXPECT_EQ(result.reminders[3].dueAt, utcMs(QDate(2026, 4, 1), QTime(9, 0))) << "the first kept";
  // The two past events are "over" and "ended repeat"; the duplicate is the second "twice".
  EXPECT_EQ(result.skipped, (std::map<IcalSkipReason, int>{{IcalSkipReason::pastEvent, 2},
                                                           {IcalSkipReason::duplicate, 1},
                                                           {IcalSkipReason::otherKind, 1}}));
  // Only "weekly" counts, since a repeat with no occurrence left is not imported as its next one.
  EXPECT_EQ(result.repeatsAsNextOccurrence, 1);
}

TEST_F(IcalImportRules, RepeatRulesAreWalkedWithinBoundsPerItemAndPerFile) {
  // Minutely since 2020: more occurrences before now than one item may walk.
  QByteArray items =
      event("since 2020", "DTSTART:20200101T000000Z\r\nRRULE:FREQ=MINUTELY;COUNT=1000000\r\n");
  // Minutely since ten days and ten hours ago: the occurrence due now is the 15,001st (libical
  // walks a rule with COUNT from its start). What the file allows covers this many of them.
  constexpr int kWalkedEach = 15'001;
  // The first item uses up its whole per-item allowance before it is given up, and that still
  // counts against the file, so it is subtracted before dividing. The division rounds down, so
  // what remains is too little for one more item of 15,001 occurrences.
  const int covered =
      (IcalRepeatWalker::kMaxOccurrencesPerFile - IcalRepeatWalker::kMaxOccurrencesPerItem) /
      kWalkedEach;
  // Runs to covered inclusive, one item more than the file allows, so the last one hits the file's
  // limit although it is within its own.
  for (int i = 0; i <= covered; ++i) {
    // Ten days and ten hours are 14,400 + 600 = 15,000 minutes, and the start itself is the first
    // occurrence, which makes 15,001. Each item has its own number as UID, so none is skipped as a
    // duplicate.
    items += event(QByteArray::number(i),
                   "DTSTART:20260310T010000Z\r\nRRULE:FREQ=MINUTELY;COUNT=100000\r\n");
  }

  const IcalImportResult result = read(calendarWith(items));

  EXPECT_EQ(result.skipped, (std::map<IcalSkipReason, int>{{IcalSkipReason::repeatTooLong, 2}}))
      << "the first and the last, which found the file's share spent";
  ASSERT_EQ(int(result.reminders.size()), covered);
  // An occurrence exactly at the current time still counts as the next one.
  EXPECT_EQ(result.reminders.back().dueAt, kImportNowMs);
  EXPECT_EQ(result.repeatsAsNextOccurrence, covered);
}

TEST_F(IcalImportRules, ReadsEveryCalendarOfTheFileEachWithItsOwnZones) {
  // Both calendars hold the same floating time. Only this one names a zone, so the second shows
  // whether that zone leaks into the calendar after it.
  const QByteArray first = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nX-WR-TIMEZONE:Asia/Tokyo\r\n" +
                           todo("tokyo", "DUE:20260407T090000\r\n") + "END:VCALENDAR\r\n";
  const QByteArray second = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\n" +
                            todo("local", "DUE:20260407T090000\r\n") + "END:VCALENDAR\r\n";
  // After a byte-order mark, as some Windows tools write.
  const IcalImportResult result = read("\xEF\xBB\xBF" + first + second);
  ASSERT_EQ(result.reminders.size(), 2u);
  EXPECT_EQ(result.reminders[0].dueAt, msIn("Asia/Tokyo", QDate(2026, 4, 7), QTime(9, 0)));
  EXPECT_EQ(result.reminders[1].dueAt, localMs(QDate(2026, 4, 7), QTime(9, 0)));
}

TEST_F(IcalImportRules, AllDayItemsFallDueAtTheMorningHour) {
  const QByteArray text = calendarWith(todo("all day", "DUE;VALUE=DATE:20260407\r\n"));
  const QDate day(2026, 4, 7);
  // A date without a time gets the given hour in the local zone, here 07:00.
  EXPECT_EQ(read(text, 7).reminders[0].dueAt, localMs(day, QTime(7, 0)));
  // Hours run from 0 to 23, so 24 is not used and 09:00 takes its place.
  EXPECT_EQ(read(text, 24).reminders[0].dueAt, localMs(day, QTime(9, 0)))
      << "no hour of the day: the setting's default";
}

TEST_F(IcalImportRules, AnItemWithoutUidIsFoundAgainByItsSummaryAndStart) {
  const QByteArray item = "BEGIN:VTODO\r\nSUMMARY:No UID\r\nDUE:20260407T090000Z\r\nEND:VTODO\r\n";
  const QString first = read(calendarWith(item)).reminders.at(0).syncId;
  // A second importer reading the same bytes must arrive at the same id, so the id has to come
  // from the item's contents and not from chance or state.
  EXPECT_EQ(read(calendarWith(item)).reminders.at(0).syncId, first);
  QByteArray moved = item;
  // Moves the due time from 09:00 to 10:00 and leaves the summary alone, so a different id can
  // only come from the time.
  moved.replace("T0900", "T1000");
  EXPECT_NE(read(calendarWith(moved)).reminders.at(0).syncId, first);
}

}  // namespace
}  // namespace tickvale::testing
