#pragma once

#include <libical/ical.h>

#include <QByteArray>
#include <QtGlobal>

#include <utility>

#include "core/ical/ical_handles.h"

namespace tickvale {

// The zone an export writes its due times in: the local zone under its Olson id, with that
// zone's VTIMEZONE. Without an Olson id libical knows (or in UTC itself) times are written in
// UTC. So is a time in the hour that autumn repeats, which a wall-clock reading cannot name.
class ExportTimeZone {
 public:
  static ExportTimeZone local();

  // A DUE property at the instant, whole seconds (the sub-second part is dropped).
  icalproperty* dueAt(qint64 ms) const;

  // The zone's definition from the start of the year of earliestMs on, with the zone's Olson id
  // as its TZID; none for UTC.
  IcalComponentPtr definitionFrom(qint64 earliestMs) const;

 private:
  ExportTimeZone(icaltimezone* zone, QByteArray tzid) : _zone(zone), _tzid(std::move(tzid)) {}

  bool writesUtc() const { return !_zone || _zone == icaltimezone_get_utc_timezone(); }

  icaltimezone* _zone;
  QByteArray _tzid;
};

}  // namespace tickvale
