#pragma once

#include <libical/ical.h>

#include <QtGlobal>

#include <optional>

#include "core/ical/ical_time_reader.h"

namespace tickvale {

// When a to-do or event falls due, as Tickvale reads it: at its first alarm when it has one
// (relative to its start or end, or at a fixed time), else at a to-do's DUE (its DTSTART when it
// has no DUE) or an event's DTSTART.
struct IcalItemSchedule {
  // The start of the item's first occurrence, which a repeat rule counts from: DTSTART, or a
  // to-do's DUE when it has no DTSTART.
  std::optional<icaltimetype> anchor{};
  // None for an item without any time.
  std::optional<qint64> dueMs{};
  // When an event is over: its end, or its start when it names none. None for to-dos.
  std::optional<qint64> eventEndMs{};

  static IcalItemSchedule of(icalcomponent* item, const IcalTimeReader& times);

  // The same item moved by whole occurrences of its repeat rule.
  IcalItemSchedule shiftedBy(qint64 ms) const;
};

}  // namespace tickvale
