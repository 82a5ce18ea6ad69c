#pragma once

#include <libical/ical.h>

#include <QtGlobal>

#include <variant>

#include "core/ical/ical_import_result.h"
#include "core/ical/ical_repeat_walker.h"
#include "core/ical/ical_time_reader.h"

namespace tickvale {

// What one to-do or event of a file becomes.
struct IcalItemReading {
  std::variant<ImportedReminder, IcalSkipReason> outcome;
  // A repeating item kept as its next occurrence.
  bool repeatAsNextOccurrence = false;
};

// Reads VTODO and VEVENT components as reminders:
// - text: SUMMARY; sync id: from UID (syncIdForIcalUid), or from the summary and start of an
//   item without a UID, so that it too is found again on the next import;
// - due time: see IcalItemSchedule; a repeating item's next occurrence at or after now (one
//   whose rule has ended reads as its first; one whose rule is too long to walk is skipped);
// - status: a to-do with STATUS:COMPLETED or a COMPLETED time is done; STATUS:CANCELLED puts
//   to-dos and events in the trash, where Tickvale keeps cancelled reminders (and from where
//   its own export of the trash comes back); an item without any time is a note; everything
//   else is scheduled, past open to-dos included (they are overdue);
// - events that are over are skipped, as are changed single occurrences (RECURRENCE-ID);
// - origin: X-TICKVALE-ORIGIN, origin link: URL, creation time: CREATED.
// The caller has made sure that the item has a summary.
class IcalItemReader {
 public:
  IcalItemReader(const IcalTimeReader& times, IcalRepeatWalker& repeats, qint64 nowMs)
      : _times(times), _repeats(repeats), _nowMs(nowMs) {}

  IcalItemReading read(icalcomponent* item) const;

 private:
  const IcalTimeReader& _times;
  IcalRepeatWalker& _repeats;
  qint64 _nowMs;
};

}  // namespace tickvale
