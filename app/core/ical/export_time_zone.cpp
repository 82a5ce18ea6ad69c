/*
 * Turns instants in milliseconds into DUE properties, in wall-clock time of the system zone where
 * that reads back as the same instant and in UTC otherwise. local() looks the zone up once; dueAt
 * and definitionFrom share it and its id, so the TZID of a DUE matches that of the VTIMEZONE.
 */
#include "core/ical/export_time_zone.h"

#include <QDateTime>
#include <QTimeZone>

#include "core/ical/ical_zone_clock.h"
#include "core/ical/ical_zone_lookup.h"

namespace tickvale {
namespace {

constexpr qint64 kMsPerSecond = 1000;

// Rounds down before 1970 too: -1500 ms gives -1 - 1 = -2, where plain division gives -1.
qint64 wholeSeconds(qint64 ms) { return ms / kMsPerSecond - (ms % kMsPerSecond < 0 ? 1 : 0); }

}  // namespace

ExportTimeZone ExportTimeZone::local() {
  const QByteArray id = QTimeZone::systemTimeZoneId();
  return ExportTimeZone(IcalZoneLookup().find(id.constData()), id);
}

icalproperty* ExportTimeZone::dueAt(qint64 ms) const {
  const qint64 seconds = wholeSeconds(ms);
  if (writesUtc() || !IcalZoneClock(_zone).readsBackAs(seconds)) {
    return icalproperty_new_due(icalUtcTime(seconds));
  }
  icalproperty* due = icalproperty_new_due(IcalZoneClock(_zone).wallAt(seconds));
  icalproperty_add_parameter(due, icalparameter_new_tzid(_tzid.constData()));
  return due;
}

IcalComponentPtr ExportTimeZone::definitionFrom(qint64 earliestMs) const {
  if (writesUtc()) return nullptr;
  // Cloned because truncation and the new TZID would otherwise change libical's own copy of the
  // zone.
  IcalComponentPtr definition(icalcomponent_new_clone(icaltimezone_get_component(_zone)));
  icaltimetype from = icalUtcTime(wholeSeconds(earliestMs));
  from.month = 1;
  from.day = 1;
  from.hour = from.minute = from.second = 0;
  // The full history of the zone since the 19th century would come first otherwise.
  icaltimezone_truncate_vtimezone(definition.get(), from, icaltime_null_time(), 0);
  icalproperty_set_tzid(icalcomponent_get_first_property(definition.get(), ICAL_TZID_PROPERTY),
                        _tzid.constData());
  return definition;
}

}  // namespace tickvale
