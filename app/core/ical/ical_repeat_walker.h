#pragma once

#include <libical/ical.h>

#include <QtGlobal>

#include "core/ical/ical_item_schedule.h"
#include "core/ical/ical_time_reader.h"

namespace tickvale {

// What walking an item's repeat rule found.
struct IcalRepeatWalk {
  enum class Outcome {
    notRepeating,
    // The first occurrence due at or after now lies shiftMs after the item's own time.
    next,
    // No occurrence is due at or after now.
    ended,
    // The rule has more occurrences before now than are walked.
    tooLong,
  };
  Outcome outcome = Outcome::notRepeating;
  qint64 shiftMs = 0;
};

// Walks repeat rules (an item's first RRULE, less its EXDATE starts) to the first occurrence
// that falls due at or after now: Tickvale has no repeating reminders yet, so an import keeps
// that occurrence alone. libical takes about two microseconds per occurrence of a fast rule
// and cannot skip ahead in a rule with COUNT, so the occurrences walked are bounded per item
// and per file, which keeps a file of minutely rules from taking hours.
class IcalRepeatWalker {
 public:
  static constexpr int kMaxOccurrencesPerItem = 20'000;
  static constexpr int kMaxOccurrencesPerFile = 1'000'000;

  IcalRepeatWalk walk(icalcomponent* item, const IcalItemSchedule& schedule,
                      const IcalTimeReader& times, qint64 nowMs);

 private:
  int _occurrencesLeft = kMaxOccurrencesPerFile;
};

}  // namespace tickvale
