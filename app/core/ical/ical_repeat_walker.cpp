#include "core/ical/ical_repeat_walker.h"

#include <algorithm>
#include <set>
#include <tuple>

#include "core/ical/ical_handles.h"

namespace tickvale {
namespace {

// Two days before the first occurrence that can be due: a safe place to start counting for
// rules that allow it, whatever the zone and the alarm's lead.
constexpr qint64 kStartMarginMs = 2 * 24 * 3600 * 1000;

// Readings of one zone compared field by field: icaltime_compare would look both up in their
// zone, for every occurrence walked past.
bool readingBefore(const icaltimetype& a, const icaltimetype& b) {
  return std::tie(a.year, a.month, a.day, a.hour, a.minute, a.second) <
         std::tie(b.year, b.month, b.day, b.hour, b.minute, b.second);
}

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

IcalRepeatWalk IcalRepeatWalker::walk(icalcomponent* item, const IcalItemSchedule& schedule,
                                      const IcalTimeReader& times, qint64 nowMs) {
  using Outcome = IcalRepeatWalk::Outcome;
  icalproperty* rrule = icalcomponent_get_first_property(item, ICAL_RRULE_PROPERTY);
  if (!rrule || !schedule.anchor || !schedule.dueMs) return {};
  const icalrecurrencetype rule = icalproperty_get_rrule(rrule);
  const icaltimetype anchor = *schedule.anchor;
  IcalRecurIteratorPtr occurrences(icalrecur_iterator_new(rule, anchor));
  if (!occurrences) return {};
  const qint64 anchorMs = times.msOf(anchor);
  const qint64 lead = *schedule.dueMs - anchorMs;
  const qint64 earliestMs = nowMs - lead - kStartMarginMs;
  const icaltimetype earliest = times.readingAt(std::max(earliestMs, anchorMs), anchor);
  if (rule.count == 0 && earliestMs > anchorMs) {
    icalrecur_iterator_set_start(occurrences.get(), earliest);
  }
  const std::set<qint64> excluded = excludedStarts(item, times);
  const int allowed = std::min(kMaxOccurrencesPerItem, _occurrencesLeft);
  for (int walked = 0; walked < allowed; ++walked) {
    icaltimetype occurrence = icalrecur_iterator_next(occurrences.get());
    --_occurrencesLeft;
    if (icaltime_is_null_time(occurrence)) return {.outcome = Outcome::ended};
    if (readingBefore(occurrence, earliest)) continue;
    occurrence.zone = anchor.zone;
    const qint64 startMs = times.msOf(occurrence);
    if (!excluded.contains(startMs) && startMs + lead >= nowMs) {
      return {.outcome = Outcome::next, .shiftMs = startMs - anchorMs};
    }
  }
  return {.outcome = Outcome::tooLong};
}

}  // namespace tickvale
