/*
 * Works out when an item starts, ends and falls due. Times are read as libical values, gaps are
 * filled from the item's other times, and the results become milliseconds last; an alarm that can
 * be placed beats the item's own time. All-day values stand at the morning hour for a due time
 * without an alarm, but at midnight for alarm offsets and event ends.
 */
#include "core/ical/ical_item_schedule.h"

namespace tickvale {
namespace {

constexpr qint64 kMsPerSecond = 1000;
constexpr int kSecondsPerDay = 24 * 3600;

std::optional<icaltimetype> timeOfFirst(icalcomponent* item, icalproperty_kind kind,
                                        const IcalTimeReader& times) {
  icalproperty* property = icalcomponent_get_first_property(item, kind);
  if (!property) return std::nullopt;
  const icaltimetype time = times.timeOf(property);
  // A property without a usable date counts as absent, so the callers' fallbacks apply to it too.
  if (icaltime_is_null_time(time)) return std::nullopt;
  return time;
}

std::optional<icaltimetype> eventEnd(icalcomponent* event, const std::optional<icaltimetype>& start,
                                     const IcalTimeReader& times) {
  if (auto end = timeOfFirst(event, ICAL_DTEND_PROPERTY, times)) return end;
  icalproperty* duration = icalcomponent_get_first_property(event, ICAL_DURATION_PROPERTY);
  if (!start) return std::nullopt;
  if (duration) return icaltime_add(*start, icalproperty_get_duration(duration));
  // An all-day event without an end lasts its day.
  if (start->is_date) return icaltime_add(*start, icaldurationtype_from_int(kSecondsPerDay));
  return start;
}

// The first alarm's time, when it can be placed. A relative trigger on an all-day item counts
// from the start of its day, as calendar apps write "the day before at 9:00" as -PT15H.
std::optional<qint64> firstAlarmMs(icalcomponent* item, const std::optional<icaltimetype>& start,
                                   const std::optional<icaltimetype>& end,
                                   const IcalTimeReader& times) {
  icalcomponent* alarm = icalcomponent_get_first_component(item, ICAL_VALARM_COMPONENT);
  icalproperty* trigger =
      alarm ? icalcomponent_get_first_property(alarm, ICAL_TRIGGER_PROPERTY) : nullptr;
  if (!trigger) return std::nullopt;
  const icaltriggertype value = icalproperty_get_trigger(trigger);
  if (!icaltime_is_null_time(value.time)) return times.msOf(value.time);
  icalparameter* related = icalproperty_get_first_parameter(trigger, ICAL_RELATED_PARAMETER);
  const bool fromEnd = related && icalparameter_get_related(related) == ICAL_RELATED_END;
  const std::optional<icaltimetype>& base = fromEnd ? end : start;
  if (!base) return std::nullopt;
  // For an all-day start on 10 March, -PT15H is midnight less 54,000 s, which is 9:00 on 9 March;
  // counted from a morning hour of 9:00 it would be 18:00 on the 9th.
  return times.msOf(*base, IcalTimeReader::DayPoint::midnight) +
         qint64(icaldurationtype_as_int(value.duration)) * kMsPerSecond;
}

}  // namespace

IcalItemSchedule IcalItemSchedule::of(icalcomponent* item, const IcalTimeReader& times) {
  const bool isTodo = icalcomponent_isa(item) == ICAL_VTODO_COMPONENT;
  std::optional<icaltimetype> start = timeOfFirst(item, ICAL_DTSTART_PROPERTY, times);
  std::optional<icaltimetype> end;
  if (isTodo) {
    end = timeOfFirst(item, ICAL_DUE_PROPERTY, times);
    // When a to-do has just one of DTSTART and DUE, it serves as both, so a trigger related to
    // either side finds a base.
    if (!start) start = end;
    if (!end) end = start;
  } else {
    end = eventEnd(item, start, times);
  }
  IcalItemSchedule schedule;
  schedule.anchor = start;
  const std::optional<icaltimetype>& natural = isTodo ? end : start;
  if (auto alarm = firstAlarmMs(item, start, end, times)) {
    schedule.dueMs = alarm;
  } else if (natural) {
    schedule.dueMs = times.msOf(*natural);
  }
  // An all-day event on 10 March without an end is over at midnight on the 11th; taken at the
  // morning hour, it would still pass as current early that day.
  if (!isTodo && end) schedule.eventEndMs = times.msOf(*end, IcalTimeReader::DayPoint::midnight);
  return schedule;
}

IcalItemSchedule IcalItemSchedule::shiftedBy(qint64 ms) const {
  IcalItemSchedule shifted = *this;
  // The anchor stays at the first occurrence. The shift is a difference of instants, so a weekly
  // 9:00 start moved across a one-hour spring change shifts by 167 hours and still reads 9:00.
  if (shifted.dueMs) *shifted.dueMs += ms;
  if (shifted.eventEndMs) *shifted.eventEndMs += ms;
  return shifted;
}

}  // namespace tickvale
