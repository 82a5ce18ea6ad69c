#pragma once

#include <QDate>
#include <QDateTime>

#include <optional>
#include <utility>
#include <vector>

namespace tickvale {

// Calendar and elapsed-time arithmetic in the process's local time zone.
//
// The moments these functions return carry the zone's offset at that instant as a fixed offset
// (Qt::OffsetFromUTC): they compare and read their date and clock time without a time-zone
// lookup each time, which local QDateTimes need. Public results are turned back into local
// time with asLocalTime.
//
// Moments are limited to the years 1 to 9999, the range ISO 8601 writes plainly; anything that
// falls outside, or overflows on the way, is an invalid QDateTime, which is never after anything.
// A local clock time that does not exist (inside a spring-forward gap) is the first moment after
// the gap, i.e. the time the clocks jump to. A time that occurs twice (fall-back) is the earlier.
namespace local_calendar {

inline constexpr int kFirstYear = 1;
inline constexpr int kLastYear = 9999;

// The local moment at the instant, with the zone's offset then.
QDateTime fromInstant(qint64 msSinceEpoch);

// The same moment in the fixed-offset form; cheap when it already is.
QDateTime withFixedOffset(const QDateTime& moment);

// The same moment as an ordinary local QDateTime (Qt::LocalTime).
QDateTime asLocalTime(const QDateTime& moment);

// The local moment at the date and clock time; hours and minutes outside their ranges carry into
// neighbouring days, as calendar arithmetic does.
QDateTime at(QDate date, qint64 hour, qint64 minute, int second = 0);

// date + days on the calendar; invalid when out of range.
QDate addDays(QDate date, qint64 days);

// moment + elapsed time; invalid when out of range.
QDateTime addElapsedMs(const QDateTime& moment, qint64 ms);
QDateTime addElapsedMinutes(const QDateTime& moment, qint64 minutes);
QDateTime addElapsedHours(const QDateTime& moment, qint64 hours);

// The same clock reading `hours` later: a clock time rolled on to the evening or to the next day
// keeps what the user wrote across a daylight-saving change (where elapsed hours would not).
QDateTime laterOnTheClock(const QDateTime& moment, int hours);

// While one lives on this thread, the zone's offset over each local day that moments are placed
// on is looked up once: a parse places many moments on the same few days. Each parse keeps its
// own, since the zone may change between parses.
class DayOffsetMemo {
 public:
  DayOffsetMemo();
  ~DayOffsetMemo();
  DayOffsetMemo(const DayOffsetMemo&) = delete;
  DayOffsetMemo& operator=(const DayOffsetMemo&) = delete;

  // The offset every wall time of the day has; none when the zone changes near that day.
  static std::optional<int> offsetOverDay(QDate day);
  // The offset at an instant within a stretch of time already found to have a single one.
  static std::optional<int> knownOffsetAt(qint64 msSinceEpoch);

 private:
  struct Stretch {
    qint64 fromMs;
    qint64 toMs;
    int offset;
  };
  DayOffsetMemo* _outer;
  std::vector<std::pair<QDate, std::optional<int>>> _days;
  std::vector<Stretch> _stretches;
};

// a is a valid moment strictly after b.
bool isAfter(const QDateTime& a, const QDateTime& b);

// a is more than 5 seconds after b: the minimum lead of a reminder.
bool isWellAfter(const QDateTime& a, const QDateTime& b);

}  // namespace local_calendar

// The same day n months later (clamped to the month's length), same clock time.
QDateTime addMonths(const QDateTime& moment, qint64 months);

// The number of the last day of the month; months outside 1..12 roll into neighbouring years.
int daysInMonth(qint64 year, qint64 month);

}  // namespace tickvale
