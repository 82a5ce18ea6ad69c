#pragma once

#include <QtGlobal>

#include "core/ical/export_time_zone.h"
#include "core/ical/ical_handles.h"
#include "core/models/reminder.h"

namespace tickvale {

// One reminder as a VTODO:
// - UID: the sync id; SUMMARY: the text; DTSTAMP: the time of the export; CREATED and
//   LAST-MODIFIED: the reminder's creation and last change;
// - DUE in the export's zone, except for notes, which have no real due time;
// - STATUS: NEEDS-ACTION while scheduled or sent and for notes, COMPLETED (with COMPLETED at
//   the last change) when done, CANCELLED in the trash;
// - a display alarm (VALARM, ACTION:DISPLAY, the text as DESCRIPTION) at the due time
//   (TRIGGER;RELATED=END:PT0S, so it follows the DUE when another app moves it), only while
//   the reminder is still to come: readers would ring for a done or trashed one;
// - X-TICKVALE-ORIGIN and URL for the origin and its link, when known.
// No RRULE: Tickvale has no repeating reminders yet.
IcalComponentPtr todoForReminder(const Reminder& reminder, const ExportTimeZone& zone,
                                 qint64 nowMs);

}  // namespace tickvale
