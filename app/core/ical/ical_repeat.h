#pragma once

#include <libical/ical.h>

#include <QtGlobal>

#include <optional>

#include "core/ical/ical_item_schedule.h"
#include "core/ical/ical_time_reader.h"

namespace tickvale {

// How far the item's repeat rule (its first RRULE, less the EXDATE starts) moves it to the
// first occurrence that falls due at or after now; none when the item does not repeat or has
// no such occurrence. Tickvale has no repeating reminders yet, so an import keeps only that
// occurrence.
std::optional<qint64> shiftToNextOccurrence(icalcomponent* item, const IcalItemSchedule& schedule,
                                            const IcalTimeReader& times, qint64 nowMs);

}  // namespace tickvale
