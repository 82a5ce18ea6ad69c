#pragma once

#include <libical/ical.h>

namespace tickvale {

// Finds the zone a TZID names, within one VCALENDAR: the calendar's own VTIMEZONE first, as
// RFC 5545 asks, then libical's built-in zones by Olson id, by the Olson id at the end of a
// vendor prefix ("/mozilla.org/20070129_1/Europe/Paris"), or by Windows name.
class IcalZoneLookup {
 public:
  // Without a calendar, only libical's built-in zones are found.
  explicit IcalZoneLookup(icalcomponent* calendar = nullptr) : _calendar(calendar) {}

  // nullptr when nothing matches.
  icaltimezone* find(const char* tzid) const;

 private:
  icalcomponent* _calendar;
};

}  // namespace tickvale
