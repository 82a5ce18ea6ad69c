#pragma once

#include <QByteArray>

#include <vector>

#include "core/models/reminder.h"
#include "engine/clock.h"

namespace tickvale {

// Writes reminders as one iCalendar (RFC 5545) text with CRLF line ends: one VTODO each (see
// todoForReminder) in the order given, and the local zone's VTIMEZONE when a due time is
// written in it. Which reminders go in is the caller's choice.
class IcalExporter {
 public:
  explicit IcalExporter(const Clock& clock) : _clock(clock) {}

  QByteArray write(const std::vector<Reminder>& reminders) const;

 private:
  const Clock& _clock;
};

}  // namespace tickvale
