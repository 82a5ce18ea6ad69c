#include "core/nlp/date_spans.h"

#include <algorithm>

#include "core/nlp/date_resolution.h"
#include "core/nlp/ecma_syntax.h"
#include "core/nlp/local_calendar.h"
#include "core/nlp/script_presence.h"
#include "core/nlp/span_candidates.h"
#include "core/nlp/word_tables.h"

namespace tickvale {

namespace {

enum class Unit { minutes, hours, weeks, months, days };

using UnitClassifier = Unit (*)(const QString& foldedUnit);

struct RelativePass {
  Script script;
  EcmaRegex re;
  std::span<const WordValue> numbers;
  UnitClassifier unitOf;
};

struct MonthNamePass {
  Script script;
  EcmaRegex re;
  std::span<const WordValue> months;
  int dayGroup;
  int monthGroup;
};

struct WeekdayPass {
  Script script;
  EcmaRegex re;
  std::span<const WordValue> weekdays;
};

Unit ruUnit(const QString& unit) {
  if (unit.startsWith(u"мин")) return Unit::minutes;
  if (unit.startsWith(u"ч")) return Unit::hours;
  if (unit.startsWith(u"нед")) return Unit::weeks;
  if (unit.startsWith(u"мес")) return Unit::months;
  return Unit::days;
}

Unit enUnit(const QString& unit) {
  if (unit.startsWith(u"m") && !unit.startsWith(u"mo")) return Unit::minutes;
  if (unit.startsWith(u"h")) return Unit::hours;
  if (unit.startsWith(u"w")) return Unit::weeks;
  if (unit.startsWith(u"mo")) return Unit::months;
  return Unit::days;
}

Unit frUnit(const QString& unit) {
  if (unit.startsWith(u"min")) return Unit::minutes;
  if (unit.startsWith(u"h")) return Unit::hours;
  if (unit.startsWith(u"sem")) return Unit::weeks;
  if (unit.startsWith(u"mois")) return Unit::months;
  return Unit::days;
}

// Month and weekday patterns are built from their tables, longest key first.
EcmaRegex tablePattern(QStringView head, std::span<const WordValue> table, QStringView tail) {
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

QDateTime noonInDays(const QDateTime& now, qint64 days) {
  return local_calendar::at(local_calendar::addDays(now.date(), days), 12, 0);
}

// Digits too long for an integer give no amount: the moment is then not representable.
std::optional<qint64> amountOf(QStringView text, std::span<const WordValue> numbers) {
  if (!text.isEmpty() && text[0].isDigit()) {
    bool ok = false;
    const qint64 amount = text.toLongLong(&ok);
    return ok ? std::optional<qint64>(amount) : std::nullopt;
  }
  return word_tables::lookup(numbers, text).value_or(1);
}

QDateTime momentAfter(const QDateTime& now, Unit unit, qint64 n) {
  qint64 weekDays = 0;
  switch (unit) {
    case Unit::minutes:
      return local_calendar::addElapsedMinutes(now, n);
    case Unit::hours:
      return local_calendar::addElapsedHours(now, n);
    case Unit::weeks:
      return __builtin_mul_overflow(n, 7, &weekDays) ? QDateTime() : noonInDays(now, weekDays);
    case Unit::months:
      return addMonths(noonInDays(now, 0), n);
    case Unit::days:
      break;
  }
  return noonInDays(now, n);
}

SpanMatch relativeSpan(const RegexMatch& match, const RelativePass& pass, const QDateTime& now) {
  const std::optional<qint64> amount = amountOf(match.capturedView(1), pass.numbers);
  const Unit unit = pass.unitOf(match.captured(2).toCaseFolded());
  const QDateTime when = amount ? momentAfter(now, unit, *amount) : QDateTime();
  if (unit == Unit::minutes || unit == Unit::hours) return exactSpan(match, when);
  SpanMatch span = spanOf(match, when);
  span.isDate = true;
  return span;
}

void findRelative(const QString& text, const ScriptPresence& present, const QDateTime& now,
                  SpanCandidates& candidates) {
  static const RelativePass kRussian{
      Script::cyrillic,
      ecmaRegex(
          uR"((?<![а-яё])через\s+(\d+|один|одну|два|две|три|четыре|пять|шесть|семь|восемь|девять|десять|одиннадцать|двенадцать)\s*(минут[уы]?|мин|час(?:а|ов)?|ч|дн(?:я|ей)|день|сут(?:ок|ки)|недел[юиь]|месяц(?:а|ев)?)(?![а-яё]))"),
      word_tables::ruNumbers(), ruUnit};
  static const EcmaRegex kEnglishHalfHour = ecmaRegex(uR"(\bin\s+half\s+an\s+hour\b)");
  static const RelativePass kEnglish{
      Script::latin,
      ecmaRegex(
          uR"(\bin\s+(\d+|a|an|one|two|three|four|five|six|seven|eight|nine|ten|eleven|twelve)\s*(minutes?|mins?|hours?|hrs?|days?|weeks?|months?)\b)"),
      word_tables::enNumbers(), enUnit};
  static const EcmaRegex kFrenchHalfHour = ecmaRegex(uR"(\bdans\s+une\s+demi[- ]heure\b)");
  static const RelativePass kFrench{
      Script::latin,
      ecmaRegex(
          uR"((?<![a-zàâçéèêëîïôûùüÿñæœ])dans\s+(\d+|un|une|deux|trois|quatre|cinq|six|sept|huit|neuf|dix|onze|douze)\s*(minutes?|min|heures?|h|jours?|semaines?|mois)(?![a-zàâçéèêëîïôûùüÿñæœ]))"),
      word_tables::frNumbers(), frUnit};

  const auto addRelative = [&](const RelativePass& pass) {
    if (!present.has(pass.script)) return;
    for (auto it = pass.re.globalMatch(text); it.hasNext();) {
      candidates.addCandidate(relativeSpan(it.next(), pass, now));
    }
  };
  const auto addHalfHour = [&](const EcmaRegex& re) {
    if (!present.latin()) return;
    for (auto it = re.globalMatch(text); it.hasNext();) {
      candidates.addCandidate(exactSpan(it.next(), local_calendar::addElapsedMinutes(now, 30)));
    }
  };
  addRelative(kRussian);
  addHalfHour(kEnglishHalfHour);
  addRelative(kEnglish);
  addHalfHour(kFrenchHalfHour);
  addRelative(kFrench);
}

SpanMatch dayWordSpan(const RegexMatch& match, const QDateTime& now) {
  const QString word = match.captured(1).toCaseFolded();
  int offset = 0;
  if (word == u"завтра" || word == u"tomorrow" || word == u"demain") {
    offset = 1;
  } else if (word == u"après-demain" || word == u"apres-demain") {
    offset = 2;
  }
  const bool evening = word == u"tonight" || word.startsWith(u"ce");
  const bool withPartOfDay = match.capturedLength(2) > 0;
  std::optional<int> hour;
  if (withPartOfDay) {
    hour = partOfDayHour(match.capturedView(2));
  } else if (evening) {
    hour = 20;
  }
  QDateTime when =
      local_calendar::at(local_calendar::addDays(now.date(), offset), hour.value_or(12), 0);
  if (offset == 0 && hour && !local_calendar::isAfter(when, now)) {
    when = local_calendar::laterOnTheClock(when, 24);
  }
  SpanMatch span = spanOf(match, std::move(when));
  span.isDate = true;
  span.hasTime = span.isExplicit = hour.has_value();
  span.isBareTomorrow = offset == 1 && !withPartOfDay;
  return span;
}

void findDayWords(const QString& text, const QDateTime& now, SpanCandidates& candidates) {
  static const EcmaRegex re = ecmaRegex(
      uR"((?<![а-яёa-zàâçéèêëîïôûùüÿñæœ])(сегодня|завтра|today|tomorrow|tonight|apres-demain|après-demain|aujourd['’]hui|demain|ce\s+soir)(?:\s+(утром|днём|днем|вечером|ночью|в\s+полдень|в\s+полночь|morning|afternoon|evening|night|matin|après-midi|apres-midi|soir|nuit))?(?![а-яёa-zàâçéèêëîïôûùüÿñæœ]))");
  for (auto it = re.globalMatch(text); it.hasNext();) {
    candidates.addCandidate(dayWordSpan(it.next(), now));
  }
}

void addMonthDay(const RegexMatch& match, std::optional<int> month, int dayGroup,
                 const QDateTime& now, SpanCandidates& candidates) {
  const int day = match.capturedView(dayGroup).toInt();
  if (day < 1 || day > 31 || !month || *month < 1 || *month > 12) return;
  std::optional<int> year;
  if (match.capturedLength(3) > 0) year = match.capturedView(3).toInt();
  SpanMatch span = spanOf(match, resolveMonthDay(*month, day, year, now));
  span.isDate = true;
  candidates.addCandidate(std::move(span));
}

void findMonthDays(const QString& text, const ScriptPresence& present, const QDateTime& now,
                   SpanCandidates& candidates) {
  static const MonthNamePass kPasses[] = {
      {Script::cyrillic,
       tablePattern(uR"((?<![а-яё0-9])(\d{1,2})\s+()", word_tables::ruMonths(),
                    uR"()(?:\s+(\d{4}))?(?![а-яё0-9]))"),
       word_tables::ruMonths(), 1, 2},
      {Script::latin,
       tablePattern(uR"(\b(?:on\s+)?()", word_tables::enMonths(),
                    uR"()\.?\s+(\d{1,2})(?:st|nd|rd|th)?(?:,?\s+(\d{4}))?\b)"),
       word_tables::enMonths(), 2, 1},
      {Script::latin,
       tablePattern(uR"(\b(?:on\s+)?(\d{1,2})(?:st|nd|rd|th)?\s+(?:of\s+)?()",
                    word_tables::enMonths(), uR"()\.?(?:,?\s+(\d{4}))?\b)"),
       word_tables::enMonths(), 1, 2},
      {Script::latin,
       tablePattern(uR"((?<![a-zàâçéèêëîïôûùüÿñæœ0-9])(?:le\s+)?(\d{1,2})(?:er)?\s+()",
                    word_tables::frMonths(), uR"()(?:\s+(\d{4}))?(?![a-zàâçéèêëîïôûùüÿñæœ0-9]))"),
       word_tables::frMonths(), 1, 2},
  };
  static const EcmaRegex kNumericDate = ecmaRegex(
      uR"((?<![0-9.])(\d{1,2})\.(\d{1,2})(?:\.(\d{4}))?(?![0-9.]))", LetterCase::sensitive);

  if (!present.digit()) return;
  for (const MonthNamePass& pass : kPasses) {
    if (!present.has(pass.script)) continue;
    for (auto it = pass.re.globalMatch(text); it.hasNext();) {
      const RegexMatch match = it.next();
      addMonthDay(match, word_tables::lookup(pass.months, match.capturedView(pass.monthGroup)),
                  pass.dayGroup, now, candidates);
    }
  }
  for (auto it = kNumericDate.globalMatch(text); it.hasNext();) {
    const RegexMatch match = it.next();
    addMonthDay(match, match.capturedView(2).toInt(), 1, now, candidates);
  }
}

void findWeekdays(const QString& text, const ScriptPresence& present, const QDateTime& now,
                  SpanCandidates& candidates) {
  static const WeekdayPass kPasses[] = {
      {Script::cyrillic,
       tablePattern(uR"((?<![а-яё])(?:в(?:о)?\s+)?()", word_tables::ruWeekdays(),
                    uR"()(?:\s+(утром|днём|днем|вечером|ночью))?(?![а-яё]))"),
       word_tables::ruWeekdays()},
      {Script::latin,
       tablePattern(uR"(\b(?:(?:on|next|this)\s+)?()", word_tables::enWeekdays(),
                    uR"()(?:\s+(morning|afternoon|evening|night))?\b)"),
       word_tables::enWeekdays()},
      {Script::latin,
       tablePattern(
           uR"((?<![a-zàâçéèêëîïôûùüÿñæœ])(?:le\s+)?()", word_tables::frWeekdays(),
           uR"()(?:\s+(?:prochain\s+)?(matin|après-midi|apres-midi|soir|nuit)|\s+prochain)?(?![a-zàâçéèêëîïôûùüÿñæœ]))"),
       word_tables::frWeekdays()},
  };
  for (const WeekdayPass& pass : kPasses) {
    if (!present.has(pass.script)) continue;
    for (auto it = pass.re.globalMatch(text); it.hasNext();) {
      const RegexMatch match = it.next();
      const std::optional<int> weekday = word_tables::lookup(pass.weekdays, match.capturedView(1));
      if (!weekday) continue;
      std::optional<int> hour;
      if (match.capturedLength(2) > 0) hour = partOfDayHour(match.capturedView(2));
      SpanMatch span = spanOf(match, resolveWeekday(*weekday, hour, now));
      span.isWeekday = true;
      span.hasTime = span.isExplicit = hour.has_value();
      candidates.addCandidate(std::move(span));
    }
  }
}

void findPartsOfDay(const QString& text, const QDateTime& now, SpanCandidates& candidates) {
  static const EcmaRegex re = ecmaRegex(
      uR"((?<![а-яёa-zàâçéèêëîïôûùüÿñæœ])(утром|днём|днем|вечером|ночью|в\s+полдень|в\s+полночь|this\s+morning|this\s+afternoon|this\s+evening|cet\s+après-midi|cet\s+apres-midi|ce\s+matin)(?![а-яёa-zàâçéèêëîïôûùüÿñæœ]))");
  static const EcmaRegex kDeterminer = ecmaRegex(uR"(^(?:this|ce|cet)\s+)");
  for (auto it = re.globalMatch(text); it.hasNext();) {
    const RegexMatch match = it.next();
    const QStringView phrase = match.capturedView(1);
    const RegexMatch determiner = kDeterminer.match(phrase);
    const std::optional<int> hour =
        partOfDayHour(determiner.hasMatch() ? phrase.sliced(determiner.capturedEnd()) : phrase);
    if (!hour) continue;
    QDateTime when = local_calendar::at(now.date(), *hour, 0);
    if (!local_calendar::isAfter(when, now)) when = local_calendar::laterOnTheClock(when, 24);
    SpanMatch span = spanOf(match, std::move(when));
    span.hasTime = span.isExplicit = true;
    candidates.addCandidate(std::move(span));
  }
}

bool onlySpacesAndCommas(QStringView between) {
  return std::all_of(between.begin(), between.end(),
                     [](QChar c) { return c == u',' || isEcmaWhiteSpace(c.unicode()); });
}

// A clock time right after a date phrase (only spaces and commas between) sets that date's time;
// any other clock time stands on its own.
void attachTime(const QString& text, const TimeComponent& time, const QDateTime& now,
                SpanCandidates& candidates) {
  QList<SpanMatch>& items = candidates.items();
  const auto owner = std::find_if(items.begin(), items.end(), [&](const SpanMatch& item) {
    return !item.isExact && item.end <= time.start &&
           onlySpacesAndCommas(QStringView(text).sliced(item.end, time.start - item.end));
  });
  if (owner == items.end()) {
    SpanMatch span;
    span.start = time.start;
    span.end = time.end;
    span.text = time.text;
    span.when = local_calendar::at(now.date(), time.hour, time.minute);
    if (time.isExplicit && !local_calendar::isAfter(span.when, now)) {
      span.when = local_calendar::laterOnTheClock(span.when, 24);
    }
    span.hasTime = true;
    span.isExplicit = time.isExplicit;
    candidates.addCandidate(std::move(span));
    return;
  }
  QDateTime when = local_calendar::at(owner->when.date(), time.hour, time.minute);
  if (!local_calendar::isAfter(when, now) && !time.isExplicit && time.hour < 12) {
    when = local_calendar::laterOnTheClock(when, 12);
  }
  if (!local_calendar::isAfter(when, now) && !owner->isDate && !owner->isWeekday) {
    when = local_calendar::laterOnTheClock(when, 24);
  }
  SpanMatch merged;
  merged.start = owner->start;
  merged.end = time.end;
  merged.text = text.sliced(merged.start, merged.end - merged.start);
  merged.when = std::move(when);
  merged.isDate = owner->isDate;
  merged.isWeekday = owner->isWeekday;
  merged.hasTime = true;
  merged.isExplicit = time.isExplicit || owner->isExplicit;
  *owner = std::move(merged);
}

}  // namespace

QList<SpanMatch> findDateAndRelativeSpans(const QString& rawText, const QDateTime& localNow,
                                          const ExplicitTimeStarts& explicitTimeStarts) {
  const QString text = withValidUtf16(rawText);
  const QDateTime now = local_calendar::withFixedOffset(localNow);
  SpanCandidates candidates;
  const ScriptPresence present(text);
  findRelative(text, present, now, candidates);
  if (present.letter()) findDayWords(text, now, candidates);
  findMonthDays(text, present, now, candidates);
  findWeekdays(text, present, now, candidates);
  if (present.letter()) findPartsOfDay(text, now, candidates);
  for (const TimeComponent& time : extractTimeComponents(text, explicitTimeStarts)) {
    attachTime(text, time, now, candidates);
  }
  return candidates.takeSortedByStart();
}

}  // namespace tickvale
