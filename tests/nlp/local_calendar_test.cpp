/*
 * Pins how local_calendar turns local dates and hours into moments around clock changes, day
 * carries and the ends of the calendar. Expected values are written either in UTC, which fixes the
 * instant, or as local clock readings. The daylight-saving cases hold only when the process runs
 * in the Paris time zone.
 */
#include "core/nlp/local_calendar.h"

#include <gtest/gtest.h>

#include "nlp_test_support.h"

namespace tickvale {
namespace {

using testing::local;

// Builds the expected instant without the local zone, so a wrong local conversion can't hide on
// both sides of a comparison.
QDateTime utc(int year, int month, int day, int hour, int minute) {
  return QDateTime(QDate(year, month, day), QTime(hour, minute), Qt::UTC);
}

// Paris moves from 02:00 CET to 03:00 CEST on 29 March 2026 (01:00 UTC).
TEST(LocalCalendarTest, TimeInsideTheSpringGapIsTheEndOfTheGap) {
  for (int minute : {0, 1, 30, 59}) {
    const QDateTime moment = local_calendar::at(QDate(2026, 3, 29), 2, minute);
    EXPECT_TRUE(moment.isValid()) << minute;
    EXPECT_EQ(moment.toUTC(), utc(2026, 3, 29, 1, 0)) << minute;
    EXPECT_EQ(moment.time(), QTime(3, 0));
  }
  // The neighbours of the gap convert normally: 01:59 CET is 00:59 UTC, and 03:00 CEST is 01:00
  // UTC.
  EXPECT_EQ(local_calendar::at(QDate(2026, 3, 29), 3, 0).toUTC(), utc(2026, 3, 29, 1, 0));
  EXPECT_EQ(local_calendar::at(QDate(2026, 3, 29), 1, 59).toUTC(), utc(2026, 3, 29, 0, 59));
}

TEST(LocalCalendarTest, RepeatedAutumnHourIsTheEarlierMoment) {
  // 02:30 occurs twice that night, as 00:30 UTC in CEST and as 01:30 UTC in CET.
  EXPECT_EQ(local_calendar::at(QDate(2026, 10, 25), 2, 30).toUTC(), utc(2026, 10, 25, 0, 30));
}

// Qt remembers which of the two readings a local QDateTime is; the fixed-offset form keeps it.
TEST(LocalCalendarTest, FixedOffsetFormKeepsTheInstantOfEitherAutumnReading) {
  for (const QDateTime& instant : {utc(2026, 10, 25, 0, 30), utc(2026, 10, 25, 1, 30),
                                   utc(2026, 3, 29, 1, 0), utc(2026, 7, 1, 12, 0)}) {
    const QDateTime localMoment = instant.toLocalTime();
    const QDateTime fixed = local_calendar::withFixedOffset(localMoment);
    EXPECT_EQ(fixed.timeSpec(), Qt::OffsetFromUTC);
    EXPECT_EQ(fixed.toMSecsSinceEpoch(), instant.toMSecsSinceEpoch())
        << instant.toString(Qt::ISODate).toStdString();
    EXPECT_EQ(fixed.time(), localMoment.time());
  }
}

TEST(LocalCalendarTest, HoursCarryIntoNeighbouringDays) {
  EXPECT_EQ(local_calendar::at(QDate(2026, 12, 31), 30, 0), local("2027-01-01T06:00"));
  EXPECT_EQ(local_calendar::at(QDate(2026, 12, 1), -1, 0), local("2026-11-30T23:00"));
}

TEST(LocalCalendarTest, ElapsedTimeCrossesDaylightSavingInRealHours) {
  const QDateTime beforeGap = local("2026-03-29T01:30");
  // 01:30 CET is 00:30 UTC; two real hours later it is 02:30 UTC, which reads 04:30 in CEST.
  EXPECT_EQ(local_calendar::addElapsedHours(beforeGap, 2), local("2026-03-29T04:30"));
  // The clock reading, not the elapsed time, is kept by laterOnTheClock.
  EXPECT_EQ(local_calendar::laterOnTheClock(local("2026-03-28T15:00"), 24),
            local("2026-03-29T15:00"));
  // The same clock reading a day later is 25 real hours away here, because the night repeats an
  // hour.
  EXPECT_EQ(local_calendar::laterOnTheClock(local("2026-10-24T20:00"), 24),
            local("2026-10-25T20:00"));
}

TEST(LocalCalendarTest, OutOfRangeIsInvalidNotWrapped) {
  const QDateTime now = local("2026-12-16T10:00");
  EXPECT_FALSE(
      local_calendar::addElapsedMinutes(now, std::numeric_limits<qint64>::max()).isValid());
  EXPECT_FALSE(local_calendar::addElapsedHours(now, 999999999999).isValid());
  EXPECT_FALSE(local_calendar::addDays(now.date(), 999999999999).isValid());
  // Three million days is about 8,200 years, so the result would fall beyond year 9999.
  EXPECT_FALSE(local_calendar::addDays(now.date(), 3'000'000).isValid());
  EXPECT_FALSE(local_calendar::at(QDate(10000, 1, 1), 12, 0).isValid());
  EXPECT_FALSE(local_calendar::at(now.date(), std::numeric_limits<qint64>::max(), 0).isValid());
  EXPECT_FALSE(local_calendar::isAfter(QDateTime(), now));
  EXPECT_FALSE(local_calendar::isAfter(now, QDateTime()));
}

TEST(LocalCalendarTest, WellAfterMeansMoreThanFiveSeconds) {
  const QDateTime now = local("2026-12-16T10:00:00");
  // The limit is exclusive: exactly 5 seconds is not enough, 5001 milliseconds is.
  EXPECT_FALSE(local_calendar::isWellAfter(now.addSecs(5), now));
  EXPECT_TRUE(local_calendar::isWellAfter(now.addMSecs(5001), now));
}

}  // namespace
}  // namespace tickvale
