/*
 * Builds the VTODO that stands for one reminder in an exported file. The returned pointer owns the
 * component, and the properties and the alarm added to it pass into the component's ownership, so
 * they are not freed here. Status, DUE and alarm are chosen to fit what the item reader makes of
 * them on import.
 */
#include "core/ical/reminder_todo.h"

#include <QByteArray>

#include "core/ical/ical_zone_clock.h"

namespace tickvale {
namespace {

// The item reader looks for this same name; a change on one side alone would lose the origins on
// import.
constexpr char kOriginProperty[] = "X-TICKVALE-ORIGIN";

// Fractions of a second are dropped: 1,999 ms becomes second 1.
icaltimetype utcAt(qint64 ms) { return icalUtcTime(ms / 1000); }

icalproperty_status statusFor(ReminderStatus status) {
  switch (status) {
    case ReminderStatus::done:
      return ICAL_STATUS_COMPLETED;
    case ReminderStatus::cancelled:
      return ICAL_STATUS_CANCELLED;
    // These three share one iCalendar status. On import the DUE tells them apart: one still ahead
    // reads as scheduled, one that has passed as sent, and none as a note.
    case ReminderStatus::scheduled:
    case ReminderStatus::sent:
    case ReminderStatus::note:
      break;
  }
  return ICAL_STATUS_NEEDSACTION;
}

bool isToCome(ReminderStatus status) {
  return status == ReminderStatus::scheduled || status == ReminderStatus::sent;
}

icalcomponent* alarmAtDue(const QByteArray& text) {
  icalcomponent* alarm = icalcomponent_new_valarm();
  icalcomponent_add_property(alarm, icalproperty_new_action(ICAL_ACTION_DISPLAY));
  icalcomponent_add_property(alarm, icalproperty_new_description(text.constData()));
  // The null time makes the trigger a relative one, here with a zero offset. The to-do is given a
  // DUE but no DTSTART, so the trigger has to relate to the end; the start, which is the default,
  // would not be there to count from.
  icalproperty* trigger = icalproperty_new_trigger(
      {.time = icaltime_null_time(), .duration = icaldurationtype_null_duration()});
  icalproperty_add_parameter(trigger, icalparameter_new_related(ICAL_RELATED_END));
  icalcomponent_add_property(alarm, trigger);
  return alarm;
}

}  // namespace

IcalComponentPtr todoForReminder(const Reminder& reminder, const ExportTimeZone& zone,
                                 qint64 nowMs) {
  IcalComponentPtr todo(icalcomponent_new_vtodo());
  icalcomponent* item = todo.get();
  const QByteArray text = reminder.text.toUtf8();
  icalcomponent_add_property(item, icalproperty_new_uid(reminder.syncId.toUtf8().constData()));
  icalcomponent_add_property(item, icalproperty_new_dtstamp(utcAt(nowMs)));
  icalcomponent_add_property(item, icalproperty_new_summary(text.constData()));
  icalcomponent_add_property(item, icalproperty_new_created(utcAt(reminder.createdAt)));
  icalcomponent_add_property(item, icalproperty_new_lastmodified(utcAt(reminder.updatedAt)));
  icalcomponent_add_property(item, icalproperty_new_status(statusFor(reminder.status)));
  if (reminder.status == ReminderStatus::done) {
    icalcomponent_add_property(item, icalproperty_new_completed(utcAt(reminder.updatedAt)));
  }
  if (reminder.status != ReminderStatus::note) {
    icalcomponent_add_property(item, zone.dueAt(reminder.dueAt));
  }
  if (reminder.origin) {
    icalproperty* origin = icalproperty_new_x(reminder.origin->toUtf8().constData());
    icalproperty_set_x_name(origin, kOriginProperty);
    icalcomponent_add_property(item, origin);
  }
  if (reminder.originUrl) {
    icalcomponent_add_property(item,
                               icalproperty_new_url(reminder.originUrl->toUtf8().constData()));
  }
  if (isToCome(reminder.status)) icalcomponent_add_component(item, alarmAtDue(text));
  return todo;
}

}  // namespace tickvale
