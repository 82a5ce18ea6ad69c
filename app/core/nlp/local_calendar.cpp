#include "core/nlp/local_calendar.h"

#include <QTime>

#include <algorithm>
#include <ctime>
#include <optional>

namespace tickvale {

namespace {

constexpr qint64 kMsPerSecond = 1000;
constexpr qint64 kMsPerMinute = 60 * kMsPerSecond;
constexpr qint64 kMsPerHour = 60 * kMsPerMinute;
constexpr qint64 kMinutesPerDay = 24 * 60;
// Wider than the supported years in both directions, small enough that no sum overflows.
constexpr qint64 kMaxAbsDays = 4'000'000;
constexpr qint64 kMaxAbsMs = kMaxAbsDays * 24 * kMsPerHour;

qint64 floorDiv(qint64 a, qint64 b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

qint64 floorMod(qint64 a, qint64 b) { return a - floorDiv(a, b) * b; }

// Compared as Julian days: reading a QDate's year converts the whole date each time.
bool inSupportedYears(QDate date) {
  static const qint64 kFirstDay = QDate(local_calendar::kFirstYear, 1, 1).toJulianDay();
  static const qint64 kLastDay = QDate(local_calendar::kLastYear, 12, 31).toJulianDay();
  return date.isValid() && date.toJulianDay() >= kFirstDay && date.toJulianDay() <= kLastDay;
}

struct ZoneState {
  int offset = 0;
  bool daylight = false;
};

// The zone's offset at the instant, straight from the C library (as Qt's local time is on this
// platform) and several times cheaper than asking a local QDateTime: Qt re-reads the zone's file
// status (a system call) on every local conversion, localtime_r reuses what was last read.
ZoneState zoneAt(qint64 msSinceEpoch) {
  const time_t seconds = time_t(floorDiv(msSinceEpoch, kMsPerSecond));
  tm local{};
  if (localtime_r(&seconds, &local) == nullptr) return {};
  return {int(local.tm_gmtoff), local.tm_isdst > 0};
}

int offsetAt(qint64 msSinceEpoch) {
  const std::optional<int> known = local_calendar::DayOffsetMemo::knownOffsetAt(msSinceEpoch);
  return known ? *known : zoneAt(msSinceEpoch).offset;
}

// The wall-clock reading read as if it were UTC.
qint64 wallMs(QDate day, QTime time) {
  constexpr qint64 kUnixEpochJulianDay = 2440588;
  return (day.toJulianDay() - kUnixEpochJulianDay) * 24 * kMsPerHour + time.msecsSinceStartOfDay();
}

// The wall time lies in a gap: the offset changes from `before` somewhere in [low, high]; find
// the instant it does. Transitions fall on whole seconds.
QDateTime firstMomentAfterGap(qint64 low, qint64 high, int before) {
  if (offsetAt(high) == before) return {};
  while (high - low > kMsPerSecond) {
    const qint64 middle = low + (high - low) / 2 / kMsPerSecond * kMsPerSecond;
    if (middle == low) break;
    (offsetAt(middle) == before ? low : high) = middle;
  }
  return local_calendar::fromInstant(high);
}

// Offsets lie within ±16 h, so the zone's offsets 16 h either side of the wall time read as UTC
// are the only ones the wall time can have (no zone changes twice within a day). A reading
// exists at wall − offset when the zone has that offset at that instant; with two (the repeated
// autumn hour) the earlier wins, with none the wall time is in a gap. The C library's mktime
// cannot be asked for this: which of two readings it returns depends on its previous calls.
// `daylight`, when known, picks the reading in or out of daylight-saving time instead.
QDateTime localMoment(QDate day, QTime time, std::optional<bool> daylight = std::nullopt) {
  const qint64 wall = wallMs(day, time);
  if (const std::optional<int> offset = local_calendar::DayOffsetMemo::offsetOverDay(day)) {
    return QDateTime::fromMSecsSinceEpoch(wall - *offset * kMsPerSecond, Qt::OffsetFromUTC,
                                          *offset);
  }
  const int before = offsetAt(wall - 16 * kMsPerHour);
  const int after = offsetAt(wall + 16 * kMsPerHour);
  // The same offset on both sides: no change near this wall time (zones never change twice
  // within a day and a half), so the reading is unique.
  if (before == after) {
    return QDateTime::fromMSecsSinceEpoch(wall - before * kMsPerSecond, Qt::OffsetFromUTC, before);
  }
  std::optional<qint64> reading;
  for (int offset : {std::max(before, after), std::min(before, after)}) {
    const qint64 instant = wall - offset * kMsPerSecond;
    const ZoneState zone = zoneAt(instant);
    if (zone.offset != offset) continue;
    if (!reading) reading = instant;
    if (!daylight || zone.daylight == *daylight) {
      reading = instant;
      break;
    }
  }
  if (reading) return local_calendar::fromInstant(*reading);
  return firstMomentAfterGap(wall - after * kMsPerSecond, wall - before * kMsPerSecond, before);
}

}  // namespace

namespace local_calendar {

namespace {
thread_local DayOffsetMemo* activeMemo = nullptr;
}  // namespace

DayOffsetMemo::DayOffsetMemo() : _outer(activeMemo) { activeMemo = this; }

DayOffsetMemo::~DayOffsetMemo() { activeMemo = _outer; }

// The same offset 16 hours before the day starts and after it ends: no change in between, as
// zones never change twice within three days.
std::optional<int> DayOffsetMemo::offsetOverDay(QDate day) {
  if (activeMemo == nullptr) return std::nullopt;
  std::vector<std::pair<QDate, std::optional<int>>>& days = activeMemo->_days;
  const auto known = std::find_if(days.begin(), days.end(),
                                  [day](const auto& entry) { return entry.first == day; });
  if (known != days.end()) return known->second;
  const qint64 start = wallMs(day, QTime(0, 0));
  const Stretch around{start - 16 * kMsPerHour, start + 40 * kMsPerHour, 0};
  const int before = offsetAt(around.fromMs);
  const int after = offsetAt(around.toMs);
  const std::optional<int> offset = before == after ? std::optional(before) : std::nullopt;
  days.emplace_back(day, offset);
  if (offset) activeMemo->_stretches.push_back({around.fromMs, around.toMs, *offset});
  return offset;
}

std::optional<int> DayOffsetMemo::knownOffsetAt(qint64 msSinceEpoch) {
  if (activeMemo == nullptr) return std::nullopt;
  for (const Stretch& stretch : activeMemo->_stretches) {
    if (stretch.fromMs <= msSinceEpoch && msSinceEpoch <= stretch.toMs) return stretch.offset;
  }
  return std::nullopt;
}

QDateTime fromInstant(qint64 msSinceEpoch) {
  return QDateTime::fromMSecsSinceEpoch(msSinceEpoch, Qt::OffsetFromUTC, offsetAt(msSinceEpoch));
}

QDateTime withFixedOffset(const QDateTime& moment) {
  if (!moment.isValid() || moment.timeSpec() == Qt::OffsetFromUTC) return moment;
  // A local QDateTime keeps its wall-clock reading and whether it is in daylight-saving time;
  // reading those needs no conversion, unlike its instant.
  if (moment.timeSpec() == Qt::LocalTime) {
    return localMoment(moment.date(), moment.time(), moment.isDaylightTime());
  }
  return fromInstant(moment.toMSecsSinceEpoch());
}

QDateTime asLocalTime(const QDateTime& moment) {
  return moment.isValid() ? QDateTime::fromMSecsSinceEpoch(moment.toMSecsSinceEpoch()) : moment;
}

QDate addDays(QDate date, qint64 days) {
  if (!date.isValid() || days > kMaxAbsDays || days < -kMaxAbsDays) return {};
  const QDate result = date.addDays(days);
  return inSupportedYears(result) ? result : QDate();
}

QDateTime at(QDate date, qint64 hour, qint64 minute, int second) {
  if (hour > kMaxAbsDays * 24 || hour < -kMaxAbsDays * 24) return {};
  const qint64 totalMinutes = hour * 60 + minute;
  const QDate day = addDays(date, floorDiv(totalMinutes, kMinutesPerDay));
  if (!day.isValid()) return {};
  const qint64 minuteOfDay = floorMod(totalMinutes, kMinutesPerDay);
  return localMoment(day, QTime(int(minuteOfDay / 60), int(minuteOfDay % 60), second));
}

QDateTime addElapsedMs(const QDateTime& moment, qint64 ms) {
  if (!moment.isValid() || ms > kMaxAbsMs || ms < -kMaxAbsMs) return {};
  const QDateTime result = fromInstant(moment.toMSecsSinceEpoch() + ms);
  return inSupportedYears(result.date()) ? result : QDateTime();
}

QDateTime addElapsedMinutes(const QDateTime& moment, qint64 minutes) {
  qint64 ms = 0;
  if (__builtin_mul_overflow(minutes, kMsPerMinute, &ms)) return {};
  return addElapsedMs(moment, ms);
}

QDateTime addElapsedHours(const QDateTime& moment, qint64 hours) {
  qint64 ms = 0;
  if (__builtin_mul_overflow(hours, kMsPerHour, &ms)) return {};
  return addElapsedMs(moment, ms);
}

QDateTime laterOnTheClock(const QDateTime& moment, int hours) {
  if (!moment.isValid()) return {};
  const QTime time = moment.time();
  return at(moment.date(), qint64(time.hour()) + hours, time.minute(), time.second());
}

bool isAfter(const QDateTime& a, const QDateTime& b) {
  return a.isValid() && b.isValid() && a.toMSecsSinceEpoch() > b.toMSecsSinceEpoch();
}

bool isWellAfter(const QDateTime& a, const QDateTime& b) {
  return a.isValid() && b.isValid() && a.toMSecsSinceEpoch() - b.toMSecsSinceEpoch() > 5000;
}

}  // namespace local_calendar

int daysInMonth(qint64 year, qint64 month) {
  const qint64 normalizedYear = year + floorDiv(month - 1, 12);
  const int normalizedMonth = int(floorMod(month - 1, 12)) + 1;
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (normalizedMonth != 2) return kDays[normalizedMonth - 1];
  const bool leap =
      (normalizedYear % 4 == 0 && normalizedYear % 100 != 0) || normalizedYear % 400 == 0;
  return leap ? 29 : 28;
}

QDateTime addMonths(const QDateTime& moment, qint64 months) {
  if (!moment.isValid() || months > kMaxAbsDays || months < -kMaxAbsDays) return {};
  const QDate date = moment.date();
  const qint64 total = qint64(date.year()) * 12 + (date.month() - 1) + months;
  const qint64 year = floorDiv(total, 12);
  if (year < local_calendar::kFirstYear || year > local_calendar::kLastYear) return {};
  const int month = int(floorMod(total, 12)) + 1;
  const int day = std::min(date.day(), daysInMonth(year, month));
  const QTime time = moment.time();
  return local_calendar::at(QDate(int(year), month, day), time.hour(), time.minute(),
                            time.second());
}

}  // namespace tickvale
