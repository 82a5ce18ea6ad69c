/*
 * Converts between libical's date values and instants in milliseconds. timeOf() attaches a zone to
 * a property's value, msOf() turns the value into an instant, and readingAt() goes back. Both
 * directions pick the zone in the same order: the local day for dates, then the value's own zone,
 * the calendar's default and the local zone. If the orders differed, the repeat walk would compare
 * readings of different zones.
 */
#include "core/ical/ical_time_reader.h"

#include <QDate>
#include <QDateTime>
#include <QTime>

#include "core/ical/ical_zone_clock.h"
#include "core/nlp/local_calendar.h"

namespace tickvale {
namespace {

constexpr qint64 kMsPerSecond = 1000;

QDate dateOf(const icaltimetype& time) { return QDate(time.year, time.month, time.day); }

icaltimetype readingOf(const QDateTime& local, bool isDate) {
  icaltimetype reading = icaltime_null_time();
  const QDate date = local.date();
  reading.year = date.year();
  reading.month = date.month();
  reading.day = date.day();
  reading.is_date = isDate ? 1 : 0;
  if (!isDate) {
    reading.hour = local.time().hour();
    reading.minute = local.time().minute();
    reading.second = local.time().second();
  }
  return reading;
}

}  // namespace

icaltimetype IcalTimeReader::timeOf(icalproperty* property) const {
  icalvalue* value = icalproperty_get_value(property);
  if (!value) return icaltime_null_time();
  icaltimetype time = icaltime_null_time();
  switch (icalvalue_isa(value)) {
    case ICAL_DATE_VALUE:
      return icalvalue_get_date(value);
    case ICAL_DATETIME_VALUE:
      time = icalvalue_get_datetime(value);
      break;
    default:
      return icaltime_null_time();
  }
  // A value in UTC keeps its zone even beside a TZID. A TZID that is not found gives a null zone,
  // which leaves the time floating.
  if (icaltime_is_utc(time)) return time;
  if (icalparameter* tzid = icalproperty_get_first_parameter(property, ICAL_TZID_PARAMETER)) {
    time.zone = _zones.find(icalparameter_get_tzid(tzid));
  }
  return time;
}

qint64 IcalTimeReader::msOf(const icaltimetype& time, DayPoint dayPoint) const {
  if (time.is_date) {
    const int hour = dayPoint == DayPoint::morningHour ? _morningHour : 0;
    return local_calendar::at(dateOf(time), hour, 0).toMSecsSinceEpoch();
  }
  if (time.zone) return IcalZoneClock(time.zone).instantOf(time) * kMsPerSecond;
  if (_floatingZone) return IcalZoneClock(_floatingZone).instantOf(time) * kMsPerSecond;
  return local_calendar::at(dateOf(time), time.hour, time.minute, time.second).toMSecsSinceEpoch();
}

icaltimetype IcalTimeReader::readingAt(qint64 ms, const icaltimetype& like) const {
  if (like.is_date) return readingOf(QDateTime::fromMSecsSinceEpoch(ms), true);
  if (like.zone) return IcalZoneClock(like.zone).wallAt(ms / kMsPerSecond);
  if (_floatingZone) {
    icaltimetype reading = IcalZoneClock(_floatingZone).wallAt(ms / kMsPerSecond);
    // The zone is dropped again so that the reading stays floating like its model; msOf() then
    // places it in the calendar's default zone once more.
    reading.zone = nullptr;
    return reading;
  }
  return readingOf(QDateTime::fromMSecsSinceEpoch(ms), false);
}

}  // namespace tickvale
