/*
 * Parses the text into a libical tree, checks all its calendars and only then turns items into
 * reminders, so a refused text yields no partial result. Each calendar gets its own zone lookup,
 * time reader and item reader. The repeat walker, the current time and the ResultBuilder are
 * shared by the calendars, so a repeated sync id is also found across them.
 */
#include "core/ical/ical_importer.h"

#include <libical/ical.h>

#include <QRegularExpression>
#include <QString>

#include <set>
#include <utility>
#include <variant>
#include <vector>

#include "core/ical/ical_handles.h"
#include "core/ical/ical_import_error.h"
#include "core/ical/ical_item_reader.h"
#include "core/ical/ical_repeat_walker.h"
#include "core/ical/ical_time_reader.h"
#include "core/ical/ical_zone_lookup.h"
#include "core/models/app_settings.h"

namespace tickvale {
namespace {

bool isItem(icalcomponent* component) {
  const icalcomponent_kind kind = icalcomponent_isa(component);
  return kind == ICAL_VTODO_COMPONENT || kind == ICAL_VEVENT_COMPONENT;
}

// libical answers nothing both for text that is no calendar at all and for a calendar cut off
// before its END line; the BEGIN line tells them apart.
IcalImportErrorCode unparsedError(const QByteArray& text) {
  // MultilineOption lets the line stand anywhere in the text, and \s* takes the CR of a CRLF line
  // end.
  static const QRegularExpression kCalendarBegins(
      QStringLiteral("^BEGIN:VCALENDAR\\s*$"),
      QRegularExpression::CaseInsensitiveOption | QRegularExpression::MultilineOption);
  return kCalendarBegins.match(QString::fromUtf8(text)).hasMatch()
             ? IcalImportErrorCode::damaged
             : IcalImportErrorCode::notICalendar;
}

// libical keeps what it could not read as X-LIC-ERROR properties where it met them. A property
// with an empty value (KOrganizer writes "DESCRIPTION:" into alarms) is dropped with such a
// note too; it reads as absent, which is no damage.
bool holdsParseError(icalcomponent* component) {
  for (icalproperty* error = icalcomponent_get_first_property(component, ICAL_XLICERROR_PROPERTY);
       error; error = icalcomponent_get_next_property(component, ICAL_XLICERROR_PROPERTY)) {
    // This relies on the wording of libical's message; with another wording, empty values would
    // count as damage.
    if (!QByteArray(icalproperty_get_xlicerror(error)).startsWith("No value for ")) return true;
  }
  // libical keeps the position of such a walk in the component itself. The recursion is harmless
  // to this loop because it walks the child, not this component.
  for (icalcomponent* child = icalcomponent_get_first_component(component, ICAL_ANY_COMPONENT);
       child; child = icalcomponent_get_next_component(component, ICAL_ANY_COMPONENT)) {
    if (holdsParseError(child)) return true;
  }
  return false;
}

bool hasSummary(icalcomponent* item) {
  const char* summary = icalcomponent_get_summary(item);
  return summary && !QString::fromUtf8(summary).trimmed().isEmpty();
}

// libical wraps several top-level components in an XROOT. Anything but a calendar among them
// empties the answer, which read reports as notICalendar. The pointers belong to root and are
// valid only while it lives.
std::vector<icalcomponent*> calendarsOf(icalcomponent* root) {
  if (icalcomponent_isa(root) == ICAL_VCALENDAR_COMPONENT) return {root};
  if (icalcomponent_isa(root) != ICAL_XROOT_COMPONENT) return {};
  std::vector<icalcomponent*> calendars;
  for (icalcomponent* child = icalcomponent_get_first_component(root, ICAL_ANY_COMPONENT); child;
       child = icalcomponent_get_next_component(root, ICAL_ANY_COMPONENT)) {
    if (icalcomponent_isa(child) != ICAL_VCALENDAR_COMPONENT) return {};
    calendars.push_back(child);
  }
  return calendars;
}

// Damage is looked for first, so a calendar with both faults is reported as damaged.
void checkCalendar(icalcomponent* calendar) {
  if (holdsParseError(calendar)) throw IcalImportError(IcalImportErrorCode::damaged);
  for (icalcomponent* child = icalcomponent_get_first_component(calendar, ICAL_ANY_COMPONENT);
       child; child = icalcomponent_get_next_component(calendar, ICAL_ANY_COMPONENT)) {
    if (isItem(child) && !hasSummary(child)) {
      throw IcalImportError(IcalImportErrorCode::missingSummary);
    }
  }
}

// The zone floating times of the calendar belong to, when it names one.
icaltimezone* defaultZoneOf(icalcomponent* calendar, const IcalZoneLookup& zones) {
  for (icalproperty* property = icalcomponent_get_first_property(calendar, ICAL_X_PROPERTY);
       property; property = icalcomponent_get_next_property(calendar, ICAL_X_PROPERTY)) {
    // The first property of this name decides, and later ones are not looked at.
    if (qstricmp(icalproperty_get_x_name(property), "X-WR-TIMEZONE") == 0) {
      return zones.find(icalproperty_get_x(property));
    }
  }
  return nullptr;
}

class ResultBuilder {
 public:
  // A skipped item returns before its sync id is noted, so it does not make a later item with the
  // same id a duplicate.
  void add(const IcalItemReading& reading) {
    if (const auto* reason = std::get_if<IcalSkipReason>(&reading.outcome)) {
      skip(*reason);
      return;
    }
    const auto& reminder = std::get<ImportedReminder>(reading.outcome);
    // insert reports false for an id already present, so the first reminder wins. A duplicate is
    // not counted as a repeat either.
    if (!_syncIds.insert(reminder.syncId).second) {
      skip(IcalSkipReason::duplicate);
      return;
    }
    _result.reminders.push_back(reminder);
    if (reading.repeatAsNextOccurrence) ++_result.repeatsAsNextOccurrence;
  }

  // operator[] starts a missing reason at 0, so the map holds only reasons that occurred.
  void skip(IcalSkipReason reason) { ++_result.skipped[reason]; }

  // Moves the result out, so it is the last call on a builder.
  IcalImportResult take() { return std::move(_result); }

 private:
  IcalImportResult _result;
  std::set<QString> _syncIds;
};

}  // namespace

// Hours 0 to 23 are kept; -1 or 24 gives the default of AppSettings.
IcalImporter::IcalImporter(const Clock& clock, int morningHour)
    : _clock(clock),
      _morningHour(morningHour >= 0 && morningHour <= 23 ? morningHour
                                                         : AppSettings{}.defaultMorningHour) {}

IcalImportResult IcalImporter::read(const QByteArray& text) const {
  if (text.size() > kMaxBytes) throw IcalImportError(IcalImportErrorCode::tooLarge);
  // The parser reads a C string, which would end at the first NUL.
  if (text.contains('\0')) throw IcalImportError(IcalImportErrorCode::notICalendar);
  const IcalComponentPtr root(icalparser_parse_string(text.constData()));
  if (!root) throw IcalImportError(unparsedError(text));
  const std::vector<icalcomponent*> calendars = calendarsOf(root.get());
  if (calendars.empty()) throw IcalImportError(IcalImportErrorCode::notICalendar);
  for (icalcomponent* calendar : calendars) checkCalendar(calendar);

  // Taken once, so that all items are judged against the same instant however long the reading
  // takes.
  const qint64 now = _clock.nowMs();
  IcalRepeatWalker repeats;
  ResultBuilder result;
  for (icalcomponent* calendar : calendars) {
    const IcalZoneLookup zones(calendar);
    const IcalTimeReader times(zones, defaultZoneOf(calendar, zones), _morningHour);
    const IcalItemReader reader(times, repeats, now);
    for (icalcomponent* child = icalcomponent_get_first_component(calendar, ICAL_ANY_COMPONENT);
         child; child = icalcomponent_get_next_component(calendar, ICAL_ANY_COMPONENT)) {
      // A VTIMEZONE matches neither branch and is not counted as skipped, since it only defines a
      // zone for the items.
      if (isItem(child)) {
        result.add(reader.read(child));
      } else if (icalcomponent_isa(child) != ICAL_VTIMEZONE_COMPONENT) {
        result.skip(IcalSkipReason::otherKind);
      }
    }
  }
  return result.take();
}

}  // namespace tickvale
