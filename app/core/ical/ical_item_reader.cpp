/*
 * Turns one VTODO or VEVENT into a reminder, or into the reason it is skipped. Small helpers pull
 * single facts out of the component, and read() combines them in a fixed order: schedule, status,
 * repeat walk, past-event check, then the reminder. The walk needs the schedule and the status,
 * and may move the schedule that the later steps use. The walker's count of remaining occurrences
 * carries over from item to item.
 */
#include "core/ical/ical_item_reader.h"

#include <QByteArray>
#include <QString>

#include <optional>

#include "core/ical/ical_item_schedule.h"
#include "core/ical/ical_uid.h"

namespace tickvale {
namespace {

constexpr char kOriginProperty[] = "X-TICKVALE-ORIGIN";

std::optional<QString> xText(icalcomponent* item, const char* name) {
  for (icalproperty* property = icalcomponent_get_first_property(item, ICAL_X_PROPERTY); property;
       property = icalcomponent_get_next_property(item, ICAL_X_PROPERTY)) {
    if (qstricmp(icalproperty_get_x_name(property), name) == 0) {
      return QString::fromUtf8(icalproperty_get_x(property));
    }
  }
  return std::nullopt;
}

std::optional<QString> urlOf(icalcomponent* item) {
  icalproperty* url = icalcomponent_get_first_property(item, ICAL_URL_PROPERTY);
  if (!url) return std::nullopt;
  return QString::fromUtf8(icalproperty_get_url(url));
}

QString uidOf(icalcomponent* item) {
  if (const char* uid = icalcomponent_get_uid(item); uid && *uid) return QString::fromUtf8(uid);
  icalproperty* start = icalcomponent_get_first_property(item, ICAL_DTSTART_PROPERTY);
  if (!start) start = icalcomponent_get_first_property(item, ICAL_DUE_PROPERTY);
  const char* startText = start ? icalproperty_get_value_as_string(start) : "";
  // The three-argument arg() fills the places in one pass, so a summary that contains %3 is kept
  // as it stands. This text decides the sync id: after a change to its format, items without a UID
  // would be added again on the next import.
  return QStringLiteral("no UID\n%1\n%2\n%3")
      .arg(QString::fromLatin1(icalcomponent_kind_to_string(icalcomponent_isa(item))),
           QString::fromUtf8(icalcomponent_get_summary(item)), QString::fromUtf8(startText));
}

ReminderStatus statusOf(icalcomponent* item, bool hasTime) {
  const icalproperty_status status = icalcomponent_get_status(item);
  if (status == ICAL_STATUS_CANCELLED) return ReminderStatus::cancelled;
  const bool isTodo = icalcomponent_isa(item) == ICAL_VTODO_COMPONENT;
  // A COMPLETED time makes a to-do done even when its STATUS says NEEDS-ACTION, but cancelled,
  // checked first, wins over both.
  if (isTodo && (status == ICAL_STATUS_COMPLETED ||
                 icalcomponent_get_first_property(item, ICAL_COMPLETED_PROPERTY))) {
    return ReminderStatus::done;
  }
  return hasTime ? ReminderStatus::scheduled : ReminderStatus::note;
}

// An open to-do whose time has passed comes in overdue, as if its notification had been shown:
// a file of old to-dos would otherwise ring once for each of them at the next tick.
ReminderStatus overdueOrAsRead(ReminderStatus status, std::optional<qint64> dueMs, qint64 nowMs) {
  return status == ReminderStatus::scheduled && dueMs && *dueMs <= nowMs ? ReminderStatus::sent
                                                                         : status;
}

}  // namespace

IcalItemReading IcalItemReader::read(icalcomponent* item) const {
  if (icalcomponent_get_first_property(item, ICAL_RECURRENCEID_PROPERTY)) {
    return {IcalSkipReason::changedOccurrence};
  }
  IcalItemSchedule schedule = IcalItemSchedule::of(item, _times);
  const ReminderStatus status = statusOf(item, schedule.dueMs.has_value());
  bool repeated = false;
  // Done, cancelled and undated items are not walked: they keep their own time and use up none of
  // the file's occurrences.
  if (status == ReminderStatus::scheduled) {
    const IcalRepeatWalk walk = _repeats.walk(item, schedule, _times, _nowMs);
    if (walk.outcome == IcalRepeatWalk::Outcome::tooLong) return {IcalSkipReason::repeatTooLong};
    if (walk.outcome == IcalRepeatWalk::Outcome::next) {
      schedule = schedule.shiftedBy(walk.shiftMs);
      repeated = true;
    }
  }
  // Checked after the shift, so that a weekly event that began last year is judged by the end of
  // its next occurrence. An end equal to now still passes.
  if (schedule.eventEndMs && *schedule.eventEndMs < _nowMs) return {IcalSkipReason::pastEvent};
  // An event under way counts as overdue too: a single one from 9:00 to 10:00 without an alarm,
  // read at 9:30, comes in as sent.
  ImportedReminder reminder{
      .syncId = syncIdForIcalUid(uidOf(item)),
      .text = QString::fromUtf8(icalcomponent_get_summary(item)),
      .dueAt = schedule.dueMs,
      .status = overdueOrAsRead(status, schedule.dueMs, _nowMs),
      .origin = xText(item, kOriginProperty),
      .originUrl = urlOf(item),
  };
  if (icalproperty* created = icalcomponent_get_first_property(item, ICAL_CREATED_PROPERTY)) {
    reminder.createdAt = _times.msOf(icalproperty_get_created(created));
  }
  return {reminder, repeated};
}

}  // namespace tickvale
