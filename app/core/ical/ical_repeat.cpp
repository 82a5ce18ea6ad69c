#include "core/ical/ical_repeat.h"

#include <set>

#include "core/ical/ical_handles.h"

namespace tickvale {
namespace {

// Occurrences looked at per item: enough for a daily rule counted from decades ago, few
// enough that a file full of minutely rules is read in reasonable time.
constexpr int kMaxOccurrences = 20'000;

// Two days before the first occurrence that can be due: a safe place to start counting for
// rules that allow it, whatever the zone and the alarm's lead.
constexpr qint64 kStartMarginMs = 2 * 24 * 3600 * 1000;

std::set<qint64> excludedStarts(icalcomponent* item, const IcalTimeReader& times) {
  std::set<qint64> excluded;
  for (icalproperty* exdate = icalcomponent_get_first_property(item, ICAL_EXDATE_PROPERTY); exdate;
       exdate = icalcomponent_get_next_property(item, ICAL_EXDATE_PROPERTY)) {
    const icaltimetype time = times.timeOf(exdate);
    if (!icaltime_is_null_time(time)) excluded.insert(times.msOf(time));
  }
  return excluded;
}

}  // namespace

std::optional<qint64> shiftToNextOccurrence(icalcomponent* item, const IcalItemSchedule& schedule,
                                            const IcalTimeReader& times, qint64 nowMs) {
  icalproperty* rrule = icalcomponent_get_first_property(item, ICAL_RRULE_PROPERTY);
  if (!rrule || !schedule.anchor || !schedule.dueMs) return std::nullopt;
  const icalrecurrencetype rule = icalproperty_get_rrule(rrule);
  const icaltimetype anchor = *schedule.anchor;
  IcalRecurIteratorPtr occurrences(icalrecur_iterator_new(rule, anchor));
  if (!occurrences) return std::nullopt;
  const qint64 anchorMs = times.msOf(anchor);
  const qint64 lead = *schedule.dueMs - anchorMs;
  // libical cannot skip ahead in a rule with COUNT; those are walked from the start.
  const qint64 skipTo = nowMs - lead - kStartMarginMs;
  if (rule.count == 0 && skipTo > anchorMs) {
    icalrecur_iterator_set_start(occurrences.get(), times.readingAt(skipTo, anchor));
  }
  const std::set<qint64> excluded = excludedStarts(item, times);
  for (int i = 0; i < kMaxOccurrences; ++i) {
    icaltimetype occurrence = icalrecur_iterator_next(occurrences.get());
    if (icaltime_is_null_time(occurrence)) return std::nullopt;
    occurrence.zone = anchor.zone;
    const qint64 startMs = times.msOf(occurrence);
    if (!excluded.contains(startMs) && startMs + lead >= nowMs) return startMs - anchorMs;
  }
  return std::nullopt;
}

}  // namespace tickvale
