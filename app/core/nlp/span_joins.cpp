#include "core/nlp/span_joins.h"

#include <algorithm>

#include "core/nlp/calendar_spans.h"
#include "core/nlp/ecma_syntax.h"
#include "core/nlp/local_calendar.h"
#include "core/nlp/plain_quantities.h"
#include "core/nlp/span_building.h"
#include "core/nlp/word_tables.h"

namespace tickvale {

namespace {

bool isFreeClock(const SpanMatch& span) {
  return span.hasTime && !span.isDate && !span.isWeekday && !span.isExact;
}

bool isDayWithoutTime(const SpanMatch& span) {
  return (span.isDate || span.isWeekday) && !span.hasTime && !span.isExact;
}

bool isBareRussianClock(const SpanMatch& span) {
  static const EcmaRegex re = ecmaRegex(uR"(^в\s)");
  return !span.isExplicit && re.match(span.text).hasMatch();
}

// The candidate that starts right after `first` (only spaces and commas between), if any.
QList<SpanMatch>::iterator nextTo(const QString& text, const SpanMatch& first,
                                  QList<SpanMatch>& items) {
  return std::find_if(items.begin(), items.end(), [&](const SpanMatch& item) {
    return item.start >= first.end &&
           onlySpacesAndCommas(QStringView(text).sliced(first.end, item.start - first.end));
  });
}

// Puts the joined candidate in place of the one at `kept` and drops `dropped`; the index of
// the joined candidate afterwards.
qsizetype replaceTwo(QList<SpanMatch>& items, qsizetype kept, QList<SpanMatch>::iterator dropped,
                     SpanMatch joined) {
  items[kept] = std::move(joined);
  if (dropped == items.end()) return kept;
  const qsizetype droppedIndex = dropped - items.begin();
  items.erase(dropped);
  return droppedIndex < kept ? kept - 1 : kept;
}

// A clock time before a day or a part of the day joins it: "at 5 tomorrow", « 9h demain », «в 7
// завтра утром», "at 7 in the evening". A bare Russian «в N» before a day alone stays apart.
void joinClocksBeforeDays(const QString& text, const QDateTime& now, QList<SpanMatch>& items) {
  for (qsizetype i = 0; i < items.size(); ++i) {
    const SpanMatch& clock = items[i];
    if (!isFreeClock(clock) || clock.partOfDayHour) continue;
    const auto day = nextTo(text, clock, items);
    if (day == items.end() || day->isExact) continue;
    const bool partOfDay = steersClockTimes(*day);
    if (!partOfDay && (!isDayWithoutTime(*day) || isBareRussianClock(clock))) continue;
    const QTime time = clock.when.time();
    const QDateTime when =
        partOfDay && !clock.isExplicit
            ? clockInPartOfDay(day->when, time.hour(), time.minute())
            : clockOnDay(day->when.date(), time.hour(), time.minute(), clock.isExplicit, now);
    SpanMatch joined = stretched(text, clock.start, day->end, when);
    joined.isDate = day->isDate;
    joined.isWeekday = day->isWeekday;
    joined.hasTime = joined.isExplicit = true;
    i = replaceTwo(items, i, day, std::move(joined));
  }
}

// A day number after a weekday without a month name after it: «lundi 21», "Monday the 21st",
// «в понедельник 21-го».
std::optional<SpanMatch> dayNumberAfter(const QString& text, const SpanMatch& weekday,
                                        const QDateTime& now) {
  static const EcmaRegex re = ecmaRegex(patternFrom(
      {uR"(\G[\s,]*(?:the\s+|le\s+)?(\d{1,2})(?:st|nd|rd|th|er|-?го(?:\s+числа)?)?(?![а-яёa-zàâçéèêëîïôûùüÿñæœ\d:./])(?!\s+(?:of\s+)?(?:)",
       word_tables::alternationLongestFirst(
           {word_tables::ruMonths(), word_tables::enMonths(), word_tables::frMonths()}),
       uR"()(?![а-яёa-zàâçéèêëîïôûùüÿñæœ])))"}));
  const RegexMatch match = re.match(text, weekday.end);
  if (!match.hasMatch() || plain_quantities::countFollows(text, match.capturedEnd())) {
    return std::nullopt;
  }
  const int day = match.capturedView(1).toInt();
  if (day < 1 || day > 31) return std::nullopt;
  SpanMatch span = stretched(text, match.capturedStart(1), match.capturedEnd(),
                             nextDayOfMonth(day, weekday.when.date().dayOfWeek(), now));
  span.isDate = true;
  return span;
}

bool isWrittenDate(const SpanMatch& span) {
  return span.isDate && !span.isExact && !span.isWeekday;
}

SpanMatch weekdayWithDate(const QString& text, const SpanMatch& weekday, const SpanMatch& written) {
  QDateTime when = written.when;
  if (!written.hasTime && weekday.hasTime) {
    when = local_calendar::at(written.when.date(), weekday.when.time().hour(), 0);
  }
  SpanMatch joined = stretched(text, weekday.start, written.end, std::move(when));
  joined.isDate = true;
  joined.hasTime = written.hasTime || weekday.hasTime;
  joined.isExplicit = written.isExplicit || weekday.isExplicit;
  return joined;
}

// The day number with what the recognisers found on it: "the 21st at 5pm" keeps its clock time.
SpanMatch dayNumberWithItsTime(const SpanMatch& number, const SpanMatch& found) {
  SpanMatch day = number;
  day.end = std::max(number.end, found.end);
  if (found.hasTime) {
    const QTime time = found.when.time();
    day.when = local_calendar::at(number.when.date(), time.hour(), time.minute());
    day.hasTime = true;
    day.isExplicit = found.isExplicit;
  }
  return day;
}

// A day number after a weekday picks the month where that day falls on the weekday; a date
// with its month written wins as written.
void joinWeekdaysWithDates(const QString& text, const QDateTime& now, QList<SpanMatch>& items) {
  for (qsizetype i = 0; i < items.size(); ++i) {
    if (!items[i].isWeekday || items[i].isDate) continue;
    const auto date = nextTo(text, items[i], items);
    const bool dateFollows = date != items.end() && isWrittenDate(*date);
    if (const std::optional<SpanMatch> number = dayNumberAfter(text, items[i], now)) {
      const bool sameDay = dateFollows && date->start < number->end;
      const SpanMatch day = sameDay ? dayNumberWithItsTime(*number, *date) : *number;
      i = replaceTwo(items, i, sameDay ? date : items.end(), weekdayWithDate(text, items[i], day));
    } else if (dateFollows) {
      i = replaceTwo(items, i, date, weekdayWithDate(text, items[i], *date));
    }
  }
}

}  // namespace

void joinAdjacentSpans(const QString& text, const QDateTime& now, SpanCandidates& candidates) {
  joinClocksBeforeDays(text, now, candidates.items());
  joinWeekdaysWithDates(text, now, candidates.items());
}

}  // namespace tickvale
