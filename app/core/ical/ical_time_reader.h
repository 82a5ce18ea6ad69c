#pragma once

#include <libical/ical.h>

#include <QtGlobal>

#include "core/ical/ical_zone_lookup.h"

namespace tickvale {

// Turns the DATE and DATE-TIME values of one calendar into instants (ms since the epoch) and
// back. A TZID that names no zone is read as a floating time. Floating times belong to the
// calendar's default zone when it has one (X-WR-TIMEZONE), else to the local zone; all-day
// dates belong to the local day, at the user's morning hour.
class IcalTimeReader {
 public:
  // Where on its day an all-day date stands.
  enum class DayPoint { morningHour, midnight };

  IcalTimeReader(IcalZoneLookup zones, icaltimezone* floatingZone, int morningHour)
      : _zones(zones), _floatingZone(floatingZone), _morningHour(morningHour) {}

  // The property's DATE or DATE-TIME value with the zone its TZID names attached; the null
  // time when it holds neither.
  icaltimetype timeOf(icalproperty* property) const;

  qint64 msOf(const icaltimetype& time, DayPoint dayPoint = DayPoint::morningHour) const;

  // The reading at the instant of the same kind as `like`: a date, or a date-time in like's
  // zone, or floating.
  icaltimetype readingAt(qint64 ms, const icaltimetype& like) const;

 private:
  IcalZoneLookup _zones;
  icaltimezone* _floatingZone;
  int _morningHour;
};

}  // namespace tickvale
