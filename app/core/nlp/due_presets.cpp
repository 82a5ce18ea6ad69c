/*
 * Turns a reschedule code or a typed phrase into a due moment. Codes are worked out on a copy of
 * now with a fixed offset, phrases go through parseReminder, and both results pass through
 * asLocalTime before they reach the caller. An unknown code or unreadable phrase gives nullopt,
 * whereas a preset that leaves the supported years gives an invalid QDateTime inside the optional.
 */
#include "core/nlp/due_presets.h"

#include "core/nlp/local_calendar.h"
#include "core/nlp/reminder_parser.h"

namespace tickvale {

namespace {

std::optional<QDateTime> presetMoment(const QString& code, int defaultMorningHour, int eveningHour,
                                      const QDateTime& now) {
  if (code == u"10m") return local_calendar::addElapsedMinutes(now, 10);
  if (code == u"15m") return local_calendar::addElapsedMinutes(now, 15);
  if (code == u"1h") return local_calendar::addElapsedHours(now, 1);
  if (code == u"evening") {
    const QDateTime evening = local_calendar::at(now.date(), eveningHour, 0);
    if (local_calendar::isAfter(evening, now)) return evening;
    // The clock moves on 24 hours, not the elapsed time: at 20:00 with eveningHour 19 the answer
    // is 19:00 tomorrow, also across a daylight-saving change.
    return local_calendar::laterOnTheClock(evening, 24);
  }
  if (code == u"tomorrow" || code == u"tom" || code == u"tom9") {
    return local_calendar::at(local_calendar::addDays(now.date(), 1), defaultMorningHour, 0);
  }
  return std::nullopt;
}

}  // namespace

std::optional<QDateTime> presetDue(const QString& code, int defaultMorningHour, int eveningHour,
                                   const QDateTime& now) {
  const std::optional<QDateTime> due =
      presetMoment(code, defaultMorningHour, eveningHour, local_calendar::withFixedOffset(now));
  if (!due) return std::nullopt;
  return local_calendar::asLocalTime(*due);
}

std::optional<QDateTime> parseWhen(const QString& text, int defaultMorningHour, AppLang lang,
                                   const QDateTime& now) {
  const std::optional<ParsedReminder> parsed = parseReminder(text, defaultMorningHour, lang, now);
  if (!parsed) return std::nullopt;
  return local_calendar::asLocalTime(parsed->dueAt());
}

}  // namespace tickvale
