#pragma once

#include <QByteArray>
#include <QtGlobal>

#include "core/ical/ical_import_result.h"
#include "engine/clock.h"

namespace tickvale {

// Reads iCalendar text (RFC 5545) as other calendar and task apps write it into the reminders
// it holds, without storing anything (ReminderDatabase::importReminders does). Every
// VCALENDAR of the text is read, each with its own VTIMEZONEs and X-WR-TIMEZONE.
class IcalImporter {
 public:
  static constexpr qint64 kMaxBytes = 20 * 1024 * 1024;

  // All-day items fall due at morningHour (the setting's default when it is no hour of the day).
  IcalImporter(const Clock& clock, int morningHour);

  // Throws IcalImportError when the text is refused as a whole: larger than kMaxBytes, not
  // iCalendar, truncated or otherwise damaged (any line or value libical could not read; an
  // empty value only counts as absent), or holding a to-do or event without a summary.
  IcalImportResult read(const QByteArray& text) const;

 private:
  const Clock& _clock;
  int _morningHour;
};

}  // namespace tickvale
