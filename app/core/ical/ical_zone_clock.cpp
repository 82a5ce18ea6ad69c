#include "core/ical/ical_zone_clock.h"

#include <algorithm>

namespace tickvale {
namespace {

constexpr qint64 kSixteenHours = 16 * 3600;

}  // namespace

icaltimetype icalUtcTime(qint64 seconds) {
  return icaltime_from_timet_with_zone(time_t(seconds), 0, icaltimezone_get_utc_timezone());
}

int IcalZoneClock::offsetAt(qint64 seconds) const {
  icaltimetype utc = icalUtcTime(seconds);
  int daylight = 0;
  return icaltimezone_get_utc_offset_of_utc_time(_zone, &utc, &daylight);
}

// Offsets lie within ±16 h and no zone changes twice within a day, so the offsets 16 h either
// side of the reading taken as UTC are the only ones it can have.
qint64 IcalZoneClock::instantOf(const icaltimetype& wall) const {
  icaltimetype asUtc = wall;
  asUtc.zone = nullptr;
  const qint64 reading = icaltime_as_timet_with_zone(asUtc, icaltimezone_get_utc_timezone());
  const int before = offsetAt(reading - kSixteenHours);
  const int after = offsetAt(reading + kSixteenHours);
  const bool beforeHolds = offsetAt(reading - before) == before;
  const bool afterHolds = offsetAt(reading - after) == after;
  if (beforeHolds && afterHolds) return std::min(reading - before, reading - after);
  if (beforeHolds) return reading - before;
  if (afterHolds) return reading - after;
  // In the gap: the zone leaves `before` somewhere between these two instants.
  qint64 low = reading - after;
  qint64 high = reading - before;
  while (high - low > 1) {
    const qint64 middle = low + (high - low) / 2;
    (offsetAt(middle) == before ? low : high) = middle;
  }
  return high;
}

icaltimetype IcalZoneClock::wallAt(qint64 seconds) const {
  // libical converts the reading but leaves it marked as UTC.
  icaltimetype wall = icaltime_from_timet_with_zone(time_t(seconds), 0, _zone);
  wall.zone = _zone;
  return wall;
}

}  // namespace tickvale
