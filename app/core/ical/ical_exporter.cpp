/*
 * Builds a calendar tree in memory and turns it into text at the end. The clock is read once, so
 * the to-dos share one now, and a single ExportTimeZone serves both the zone definition and the
 * due times.
 */
#include "core/ical/ical_exporter.h"

#include <algorithm>
#include <optional>

#include "core/ical/export_time_zone.h"
#include "core/ical/ical_handles.h"
#include "core/ical/reminder_todo.h"

namespace tickvale {
namespace {

constexpr char kProductId[] = "-//Tickvale//Tickvale " TICKVALE_VERSION "//EN";

std::optional<qint64> earliestDue(const std::vector<Reminder>& reminders) {
  std::optional<qint64> earliest;
  for (const Reminder& reminder : reminders) {
    // Notes do not count, so a list of notes alone gives no instant and write adds no VTIMEZONE.
    if (reminder.status == ReminderStatus::note) continue;
    earliest = std::min(earliest.value_or(reminder.dueAt), reminder.dueAt);
  }
  return earliest;
}

}  // namespace

QByteArray IcalExporter::write(const std::vector<Reminder>& reminders) const {
  const qint64 now = _clock.nowMs();
  const ExportTimeZone zone = ExportTimeZone::local();
  IcalComponentPtr calendar(icalcomponent_new_vcalendar());
  icalcomponent_add_property(calendar.get(), icalproperty_new_version("2.0"));
  icalcomponent_add_property(calendar.get(), icalproperty_new_prodid(kProductId));
  icalcomponent_add_property(calendar.get(), icalproperty_new_calscale("GREGORIAN"));
  if (const auto earliest = earliestDue(reminders)) {
    if (IcalComponentPtr definition = zone.definitionFrom(*earliest)) {
      // release() hands the component to the calendar, which frees its children; a handle that
      // kept it would free it twice.
      icalcomponent_add_component(calendar.get(), definition.release());
    }
  }
  for (const Reminder& reminder : reminders) {
    icalcomponent_add_component(calendar.get(), todoForReminder(reminder, zone, now).release());
  }
  return icalText(calendar.get());
}

}  // namespace tickvale
