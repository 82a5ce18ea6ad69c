#pragma once

#include <libical/ical.h>

#include <QtGlobal>

namespace tickvale {

// Wall-clock readings of one libical zone and the instants they stand for, in whole seconds
// since the epoch. A reading inside a spring-forward gap is the first moment after the gap and
// a reading that occurs twice is the earlier one, as for local times everywhere in the app
// (libical's own conversion picks other instants for both).
class IcalZoneClock {
 public:
  // libical's zone functions take mutable zones, though they only fill their caches.
  explicit IcalZoneClock(const icaltimezone* zone) : _zone(const_cast<icaltimezone*>(zone)) {}

  qint64 instantOf(const icaltimetype& wall) const;

  // The zone's reading at the instant, with the zone attached.
  icaltimetype wallAt(qint64 seconds) const;

  // Whether the zone's reading of the instant names it again (false in the repeated hour).
  bool readsBackAs(qint64 seconds) const { return instantOf(wallAt(seconds)) == seconds; }

 private:
  int offsetAt(qint64 seconds) const;

  icaltimezone* _zone;
};

// The instant as a UTC date-time.
icaltimetype icalUtcTime(qint64 seconds);

}  // namespace tickvale
