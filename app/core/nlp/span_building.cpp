/*
 * Turns regex matches into SpanMatch candidates and settles which moment an ambiguous clock time
 * means. Month-name passes run from addMonthNames through addMonthDay, which drops impossible days
 * and hands the rest to resolveMonthDay before adding a date candidate. The span builders share
 * one base that sets range, text and moment, and flags are added on top. Nothing is kept between
 * calls, and the current time is passed in as now.
 */
#include "core/nlp/span_building.h"

#include <algorithm>
#include <cstdlib>

#include "core/nlp/date_resolution.h"
#include "core/nlp/local_calendar.h"

namespace tickvale {

EcmaRegex tablePattern(QStringView head, std::span<const WordValue> table, QStringView tail) {
  // Alternation takes the first branch that fits, so a short key placed first could win over a
  // longer one that starts with it.
  return ecmaRegex(head.toString() + word_tables::alternationLongestFirst(table) + tail.toString());
}

SpanMatch spanOf(const RegexMatch& match, QDateTime when) {
  SpanMatch span;
  span.start = match.capturedStart();
  span.end = match.capturedEnd();
  span.text = match.captured();
  span.when = std::move(when);
  return span;
}

SpanMatch exactSpan(const RegexMatch& match, QDateTime when) {
  SpanMatch span = spanOf(match, std::move(when));
  span.isDate = span.hasTime = span.isExplicit = span.isExact = true;
  return span;
}

SpanMatch dateSpan(const RegexMatch& match, QDateTime when) {
  SpanMatch span = spanOf(match, std::move(when));
  span.isDate = true;
  return span;
}

SpanMatch stretched(const QString& text, qsizetype start, qsizetype end, QDateTime when) {
  SpanMatch span;
  span.start = start;
  span.end = end;
  // Needs 0 <= start <= end <= text.size(), as sliced does not accept a range outside the text.
  span.text = text.sliced(start, end - start);
  span.when = std::move(when);
  return span;
}

void addMonthDay(const RegexMatch& match, std::optional<int> month, int dayGroup,
                 const QDateTime& now, SpanCandidates& candidates) {
  // An empty group reads as 0 and falls to the range check.
  const int day = match.capturedView(dayGroup).toInt();
  if (day < 1 || day > 31 || !month || *month < 1 || *month > 12) return;
  std::optional<int> year;
  // An absent year stays unset, which keeps it distinct from a typed year of 0.
  if (match.capturedLength(3) > 0) year = match.capturedView(3).toInt();
  candidates.addCandidate(dateSpan(match, resolveMonthDay(*month, day, year, now)));
}

void addMonthNames(const MonthNamePass& pass, const QString& text, const ScriptPresence& present,
                   const QDateTime& now, SpanCandidates& candidates) {
  if (!present.has(pass.script)) return;
  for (auto it = pass.re.globalMatch(text); it.hasNext();) {
    const RegexMatch match = it.next();
    // A name missing from the table gives no month, and addMonthDay then skips the match.
    addMonthDay(match, word_tables::lookup(pass.months, match.capturedView(pass.monthGroup)),
                pass.dayGroup, now, candidates);
  }
}

QDateTime clockOnDay(QDate day, int hour, int minute, bool isExplicit, const QDateTime& now) {
  const QDateTime when = local_calendar::at(day, hour, minute);
  // At 09:30, a guessed 8:00 today becomes 20:00, while an explicit 8:00 or an hour from 12 up
  // stays as typed.
  if (!local_calendar::isAfter(when, now) && !isExplicit && hour < 12) {
    return local_calendar::laterOnTheClock(when, 12);
  }
  return when;
}

bool steersClockTimes(const SpanMatch& span) {
  return span.partOfDayHour && *span.partOfDayHour != 0;
}

QDateTime clockInPartOfDay(const QDateTime& part, int hour, int minute) {
  const int partMinute = part.time().hour() * 60 + part.time().minute();
  // 12 becomes 0, so its two readings are 00:00 and 12:00.
  const int morning = hour % 12;
  const auto distance = [&](int candidate) {
    return std::abs(candidate * 60 + minute - partMinute);
  };
  // For 7:00 beside 20:00 the distances are 780 and 60 minutes, giving 19:00. A tie keeps the
  // morning: 6:00 beside 12:00 is 360 either way.
  return local_calendar::at(
      part.date(), distance(morning + 12) < distance(morning) ? morning + 12 : morning, minute);
}

QDateTime noonInDays(const QDateTime& now, qint64 days) {
  return local_calendar::at(local_calendar::addDays(now.date(), days), 12, 0);
}

QStringView withoutClosingPunctuation(QStringView text) {
  qsizetype end = text.size();
  while (end > 0 && isSpaceOrPunctuation(text[end - 1])) --end;
  return text.first(end);
}

bool onlySpacesAndCommas(QStringView between) {
  // Also true for an empty stretch, so directly adjoining pieces pass.
  return std::all_of(between.begin(), between.end(),
                     [](QChar c) { return c == u',' || isEcmaWhiteSpace(c.unicode()); });
}

}  // namespace tickvale
