/*
 * Finds day words, relative amounts, dates, weekdays and parts of the day in Russian, English and
 * French text and resolves them against the current moment. findDateAndRelativeSpans sends one
 * text through a series of finders, which add their spans to one shared SpanCandidates. The order
 * matters: basic finders run first, wider phrasings next, then clock times, because attachTime
 * merges a time into a date span already collected; joining neighbours comes last. Flags such as
 * isDate, isWeekday and isExplicit record what kind of phrase gave a span, and attachTime chooses
 * by them. Patterns and keyword sets are function statics, built on first use and shared by later
 * calls.
 */
#include "core/nlp/date_spans.h"

#include <algorithm>

#include "core/nlp/calendar_spans.h"
#include "core/nlp/date_resolution.h"
#include "core/nlp/duration_spans.h"
#include "core/nlp/ecma_syntax.h"
#include "core/nlp/local_calendar.h"
#include "core/nlp/name_typos.h"
#include "core/nlp/plain_quantities.h"
#include "core/nlp/script_presence.h"
#include "core/nlp/span_building.h"
#include "core/nlp/span_candidates.h"
#include "core/nlp/span_joins.h"
#include "core/nlp/word_tables.h"

namespace tickvale {

namespace {

enum class Unit { minutes, hours, weeks, months, days };

using UnitClassifier = Unit (*)(const QString& foldedUnit);

// One language's "in N units" pass. Group 1 of the pattern must be the amount and group 2 the
// unit, since relativeSpan reads them by number; a capture group added before them would shift
// both. The span does not own its table, so the table must live as long as the static passes do.
struct RelativePass {
  Script script;
  EcmaRegex re;
  std::span<const WordValue> numbers;
  UnitClassifier unitOf;
  Keywords keywords;
};

// Group 1 of the pattern must be the weekday name and group 2 the optional part of the day. The
// table is the one the pattern was built from, so that a matched name can be looked up in it.
struct WeekdayPass {
  Script script;
  EcmaRegex re;
  std::span<const WordValue> weekdays;
  Keywords keywords;
};

// Expects case-folded text that the Russian pattern has already accepted. Prefixes cover the case
// endings, so «час», «часа» and «часов» all become hours, and the fallback takes «день», «дней»
// and «суток».
Unit ruUnit(const QString& unit) {
  if (unit.startsWith(u"мин")) return Unit::minutes;
  if (unit.startsWith(u"ч")) return Unit::hours;
  if (unit.startsWith(u"нед")) return Unit::weeks;
  if (unit.startsWith(u"мес")) return Unit::months;
  return Unit::days;
}

Unit enUnit(const QString& unit) {
  // Minutes and months share their first letter, so "mo" is excluded here: "mins" stops at this
  // line, while "months" falls through to the test further down.
  if (unit.startsWith(u"m") && !unit.startsWith(u"mo")) return Unit::minutes;
  if (unit.startsWith(u"h")) return Unit::hours;
  if (unit.startsWith(u"w")) return Unit::weeks;
  if (unit.startsWith(u"mo")) return Unit::months;
  return Unit::days;
}

// «min» and «mois» already differ in their second letter, so the order of the tests does not
// matter here. «jours» reaches the fallback.
Unit frUnit(const QString& unit) {
  if (unit.startsWith(u"min")) return Unit::minutes;
  if (unit.startsWith(u"h")) return Unit::hours;
  if (unit.startsWith(u"sem")) return Unit::weeks;
  if (unit.startsWith(u"mois")) return Unit::months;
  return Unit::days;
}

// Digits too long for an integer give no amount: the moment is then not representable.
std::optional<qint64> amountOf(QStringView text, std::span<const WordValue> numbers) {
  if (!text.isEmpty() && text[0].isDigit()) {
    bool ok = false;
    const qint64 amount = text.toLongLong(&ok);
    return ok ? std::optional<qint64>(amount) : std::nullopt;
  }
  // A count word the table does not hold stands for one unit.
  return word_tables::lookup(numbers, text).value_or(1);
}

// Minutes and hours are counted from the current time of day, whereas days, weeks and months all
// start from noonInDays and so drop it. A null QDateTime stands for a result that cannot be
// represented.
QDateTime momentAfter(const QDateTime& now, Unit unit, qint64 n) {
  qint64 weekDays = 0;
  switch (unit) {
    case Unit::minutes:
      return local_calendar::addElapsedMinutes(now, n);
    case Unit::hours:
      return local_calendar::addElapsedHours(now, n);
    case Unit::weeks:
      // Two weeks become 14 days and then follow the same path as days. The multiplication is
      // checked because the amount comes straight from typed digits and may be close to the 64-bit
      // limit.
      return __builtin_mul_overflow(n, 7, &weekDays) ? QDateTime() : noonInDays(now, weekDays);
    case Unit::months:
      // Months are added to today's noonInDays moment, not turned into a number of days, as their
      // lengths differ.
      return addMonths(noonInDays(now, 0), n);
    case Unit::days:
      break;
  }
  return noonInDays(now, n);
}

// The unit is folded first because the classifiers compare lower-case prefixes. An amount that
// does not fit an integer still gives a span, but with a null moment.
SpanMatch relativeSpan(const RegexMatch& match, const RelativePass& pass, const QDateTime& now) {
  const std::optional<qint64> amount = amountOf(match.capturedView(1), pass.numbers);
  const Unit unit = pass.unitOf(match.captured(2).toCaseFolded());
  const QDateTime when = amount ? momentAfter(now, unit, *amount) : QDateTime();
  if (unit == Unit::minutes || unit == Unit::hours) return exactSpan(match, when);
  SpanMatch span = spanOf(match, when);
  // attachTime reads this flag: a clock time merged into this span stays on the resolved date and
  // is not moved on by 24 hours when it has passed.
  span.isDate = true;
  return span;
}

void findRelative(const QString& text, const ScriptPresence& present, const QDateTime& now,
                  SpanCandidates& candidates) {
  // ECMAScript's \b counts only ASCII letters, digits and the underscore as word characters, so
  // Cyrillic words are bounded by lookarounds instead. The one at the end stops «час» from
  // matching inside «часто». The loose space before the unit also admits «через 5мин».
  static const RelativePass kRussian{
      Script::cyrillic,
      ecmaRegex(patternFrom(
          {uR"((?<![а-яё])через\s+(\d+|)",
           word_tables::alternationInOrder(word_tables::ruCountWords()),
           uR"()\s*(минут[уы]?|мин|час(?:а|ов)?|ч|дн(?:я|ей)|день|сут(?:ок|ки)|недел[юиь]|месяц(?:а|ев)?)(?![а-яё]))"})),
      word_tables::ruNumbers(),
      ruUnit,
      {u"через"}};
  static const EcmaRegex kEnglishHalfHour = ecmaRegex(uR"(\bin\s+half\s+an\s+hour\b)");
  static const RelativePass kEnglish{
      Script::latin,
      ecmaRegex(patternFrom({uR"(\bin\s+(\d+|)",
                             word_tables::alternationInOrder(word_tables::enNumbers()),
                             uR"()\s*(minutes?|mins?|hours?|hrs?|days?|weeks?|months?)\b)"})),
      word_tables::enNumbers(),
      enUnit,
      {u"in "}};
  static const EcmaRegex kFrenchHalfHour = ecmaRegex(uR"(\bdans\s+une\s+demi[- ]heure\b)");
  static const RelativePass kFrench{
      Script::latin,
      ecmaRegex(patternFrom(
          {uR"((?<![a-zàâçéèêëîïôûùüÿñæœ])dans\s+(\d+|)",
           word_tables::alternationInOrder(word_tables::frNumbers()),
           uR"()\s*(minutes?|min|heures?|h|jours?|semaines?|mois)(?![a-zàâçéèêëîïôûùüÿñæœ]))"})),
      word_tables::frNumbers(),
      frUnit,
      {u"dans"}};

  const auto addRelative = [&](const RelativePass& pass) {
    // Skips the regex when the script or the keywords rule a match out. A new opening word in a
    // pattern therefore also needs a keyword here, or the pass will not run for it.
    if (!present.has(pass.script) || !present.mayHold(pass.keywords)) return;
    for (auto it = pass.re.globalMatch(text); it.hasNext();) {
      candidates.addCandidate(relativeSpan(it.next(), pass, now));
    }
  };
  static const Keywords kHalf{u"half", u"demi"};
  // Half an hour has no count to look up, so these patterns need no groups and bypass amountOf
  // with a fixed 30 minutes.
  const auto addHalfHour = [&](const EcmaRegex& re) {
    if (!present.latin() || !present.mayHold(kHalf)) return;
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

// Group 1 is the day word and group 2 the optional part of the day. A spoken part decides the
// hour; without one an evening word means 20:00, and any other word gets noon only as a
// placeholder.
SpanMatch dayWordSpan(const RegexMatch& match, const QDateTime& now) {
  const QString word = match.captured(1).toCaseFolded();
  const int offset =
      word_tables::lookupAny({word_tables::dayWords(), word_tables::colloquialDayWords()}, word)
          .value_or(0);
  const bool evening =
      word_tables::lookup(word_tables::eveningDayWords(), word) || word.startsWith(u"ce");
  const bool withPartOfDay = match.capturedLength(2) > 0;
  std::optional<int> hour;
  if (withPartOfDay) {
    const QStringView part = match.capturedView(2);
    // Colloquial parts are first mapped to their standard form, and a part that is already
    // standard passes through unchanged.
    hour = partOfDayHour(
        word_tables::canonicalOf(word_tables::colloquialDayParts(), part).value_or(part));
  } else if (evening) {
    hour = 20;
  }
  QDateTime when =
      local_calendar::at(local_calendar::addDays(now.date(), offset), hour.value_or(12), 0);
  // Applies only to today with a known hour. An evening word read at 21:00 gives 20:00, which has
  // passed, so it moves on by 24 hours; a plain "today" read at 15:00 keeps its noon.
  if (offset == 0 && hour && !local_calendar::isAfter(when, now)) {
    when = local_calendar::laterOnTheClock(when, 24);
  }
  SpanMatch span = spanOf(match, std::move(when));
  span.isDate = true;
  // The placeholder noon does not count as a time, so both flags stay false for it. attachTime
  // carries isExplicit over into the merged span.
  span.hasTime = span.isExplicit = hour.has_value();
  span.isBareTomorrow = offset == 1 && !withPartOfDay;
  span.partOfDayHour = hour;
  return span;
}

void addDayWords(const EcmaRegex& re, const QString& text, const QDateTime& now,
                 SpanCandidates& candidates) {
  for (auto it = re.globalMatch(text); it.hasNext();) {
    candidates.addCandidate(dayWordSpan(it.next(), now));
  }
}

void findDayWords(const QString& text, const ScriptPresence& present, const QDateTime& now,
                  SpanCandidates& candidates) {
  static const Keywords kKeywords{word_tables::dayWords()};
  if (!present.mayHold(kKeywords)) return;
  // A regex takes the first alternative that fits, so the longest entries come first; otherwise an
  // entry that begins a longer one would win and cut the span short.
  static const EcmaRegex re = ecmaRegex(
      patternFrom({uR"((?<![а-яёa-zàâçéèêëîïôûùüÿñæœ])()",
                   word_tables::alternationLongestFirst(word_tables::dayWords()), uR"()(?:\s+()",
                   word_tables::alternationLongestFirst(word_tables::dayParts()),
                   uR"())?(?![а-яёa-zàâçéèêëîïôûùüÿñæœ]))"}));
  addDayWords(re, text, now, candidates);
}

// Colloquial day words and parts of the day: "tmrw", «сёдня», «demain aprèm», "the day after
// tomorrow".
void findColloquialDayWords(const QString& text, const ScriptPresence& present,
                            const QDateTime& now, SpanCandidates& candidates) {
  static const Keywords kKeywords{word_tables::dayWords(), word_tables::colloquialDayWords()};
  if (!present.mayHold(kKeywords)) return;
  // Group numbers match those in findDayWords because dayWordSpan reads both. Here a digit
  // touching the phrase also prevents a match.
  static const EcmaRegex re = ecmaRegex(
      patternFrom({uR"((?<![а-яёa-zàâçéèêëîïôûùüÿñæœ\d])()",
                   word_tables::alternationLongestFirst(
                       {word_tables::dayWords(), word_tables::colloquialDayWords()}),
                   uR"()(?:\s+()", word_tables::alternationLongestFirst(word_tables::dayParts()),
                   u"|", word_tables::alternationLongestFirst(word_tables::colloquialDayParts()),
                   uR"())?(?![а-яёa-zàâçéèêëîïôûùüÿñæœ\d]))"}));
  addDayWords(re, text, now, candidates);
}

void findMonthDays(const QString& text, const ScriptPresence& present, const QDateTime& now,
                   SpanCandidates& candidates) {
  // The two numbers closing each entry are the capture groups of the day and the month: 1, 2 when
  // the day comes first, and 2, 1 for the English month-first order. The optional year is group 3
  // in each pattern.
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
  // Digits and dots are barred on both sides, so "1.2.3" gives no date at all, not even from its
  // "1.2" or "2.3" part.
  static const EcmaRegex kNumericDate = ecmaRegex(
      uR"((?<![0-9.])(\d{1,2})\.(\d{1,2})(?:\.(\d{4}))?(?![0-9.]))", LetterCase::sensitive);

  static const Keywords kMonthNames{word_tables::ruMonths(), word_tables::enMonths(),
                                    word_tables::frMonths()};
  // Each pattern here needs a day in digits, so text without a digit cannot match.
  if (!present.digit()) return;
  if (present.mayHold(kMonthNames)) {
    for (const MonthNamePass& pass : kPasses) addMonthNames(pass, text, present, now, candidates);
  }
  if (!text.contains(u'.')) return;
  for (auto it = kNumericDate.globalMatch(text); it.hasNext();) {
    const RegexMatch match = it.next();
    // A decimal such as 2.5 has the same shape as a day and month, so the surrounding text has to
    // decide.
    if (plain_quantities::isDecimalOrVersion(text, match)) continue;
    // The day is group 1 and the month group 2: "25.12" passes month 12 and leaves the 25 to be
    // read from the match.
    addMonthDay(match, match.capturedView(2).toInt(), 1, now, candidates);
  }
}

void findWeekdays(const QString& text, const ScriptPresence& present, const QDateTime& now,
                  SpanCandidates& candidates) {
  // Words such as "next", "this" and «prochain» are matched but not captured: they lengthen the
  // span without changing the date. In the French pattern «lundi prochain soir» captures «soir»,
  // while «lundi prochain» takes the second branch and leaves group 2 empty.
  static const WeekdayPass kPasses[] = {
      {Script::cyrillic,
       tablePattern(uR"((?<![а-яё])(?:в(?:о)?\s+)?()", word_tables::ruWeekdays(),
                    uR"()(?:\s+(утром|днём|днем|вечером|ночью))?(?![а-яё]))"),
       word_tables::ruWeekdays(),
       {word_tables::ruWeekdays()}},
      {Script::latin,
       tablePattern(uR"(\b(?:(?:on|next|this)\s+)?()", word_tables::enWeekdays(),
                    uR"()(?:\s+(morning|afternoon|evening|night))?\b)"),
       word_tables::enWeekdays(),
       {word_tables::enWeekdays()}},
      {Script::latin,
       tablePattern(
           uR"((?<![a-zàâçéèêëîïôûùüÿñæœ])(?:le\s+)?()", word_tables::frWeekdays(),
           uR"()(?:\s+(?:prochain\s+)?(matin|après-midi|apres-midi|soir|nuit)|\s+prochain)?(?![a-zàâçéèêëîïôûùüÿñæœ]))"),
       word_tables::frWeekdays(),
       {word_tables::frWeekdays()}},
  };
  for (const WeekdayPass& pass : kPasses) {
    if (!present.has(pass.script) || !present.mayHold(pass.keywords)) continue;
    for (auto it = pass.re.globalMatch(text); it.hasNext();) {
      const RegexMatch match = it.next();
      const std::optional<int> weekday = word_tables::lookup(pass.weekdays, match.capturedView(1));
      if (!weekday) continue;
      std::optional<int> hour;
      if (match.capturedLength(2) > 0) hour = partOfDayHour(match.capturedView(2));
      SpanMatch span = spanOf(match, resolveWeekday(*weekday, hour, now));
      // Keeps attachTime from adding 24 hours to a merged time, which would land on a different
      // weekday.
      span.isWeekday = true;
      span.hasTime = span.isExplicit = hour.has_value();
      span.partOfDayHour = hour;
      candidates.addCandidate(std::move(span));
    }
  }
}

// Shared by both part-of-day finders; without an hour it adds nothing. A moment equal to now
// counts as passed, so hour 9 read at exactly 9:00 means tomorrow. Neither isDate nor isWeekday is
// set, which lets attachTime move a merged time to the next day.
void addPartOfDay(const RegexMatch& match, std::optional<int> hour, const QDateTime& now,
                  SpanCandidates& candidates) {
  if (!hour) return;
  QDateTime when = local_calendar::at(now.date(), *hour, 0);
  if (!local_calendar::isAfter(when, now)) when = local_calendar::laterOnTheClock(when, 24);
  SpanMatch span = spanOf(match, std::move(when));
  span.hasTime = span.isExplicit = true;
  span.partOfDayHour = hour;
  candidates.addCandidate(std::move(span));
}

void findPartsOfDay(const QString& text, const ScriptPresence& present, const QDateTime& now,
                    SpanCandidates& candidates) {
  // Each alternative of the pattern below contains one of these words. Keep it so when adding a
  // phrase, since the check returns before the regex is tried.
  static const Keywords kKeywords{
      u"утром",   u"днём",      u"днем",    u"вечером",    u"ночью",      u"полдень", u"полночь",
      u"morning", u"afternoon", u"evening", u"après-midi", u"apres-midi", u"matin"};
  if (!present.mayHold(kKeywords)) return;
  static const EcmaRegex re = ecmaRegex(
      uR"((?<![а-яёa-zàâçéèêëîïôûùüÿñæœ])(утром|днём|днем|вечером|ночью|в\s+полдень|в\s+полночь|this\s+morning|this\s+afternoon|this\s+evening|cet\s+après-midi|cet\s+apres-midi|ce\s+matin)(?![а-яёa-zàâçéèêëîïôûùüÿñæœ]))");
  // Strips the determiner before the hour lookup: in "this morning" the match ends at 5, leaving
  // "morning". The «в» of «в полдень» is not a determiner here and stays in the phrase.
  static const EcmaRegex kDeterminer = ecmaRegex(uR"(^(?:this|ce|cet)\s+)");
  for (auto it = re.globalMatch(text); it.hasNext();) {
    const RegexMatch match = it.next();
    const QStringView phrase = match.capturedView(1);
    const RegexMatch determiner = kDeterminer.match(phrase);
    addPartOfDay(
        match,
        partOfDayHour(determiner.hasMatch() ? phrase.sliced(determiner.capturedEnd()) : phrase),
        now, candidates);
  }
}

// «in the morning», «le soir», «cet aprèm», «вечерком» on their own.
void findPartsOfDayAlone(const QString& text, const ScriptPresence& present, const QDateTime& now,
                         SpanCandidates& candidates) {
  static const Keywords kKeywords{word_tables::partsOfDayAlone()};
  if (!present.mayHold(kKeywords)) return;
  // The apostrophes in the lookbehind stop a match from starting right after an elided article or
  // preposition.
  static const EcmaRegex re =
      ecmaRegex(patternFrom({uR"((?<![а-яёa-zàâçéèêëîïôûùüÿñæœ\d'’])()",
                             word_tables::alternationLongestFirst(word_tables::partsOfDayAlone()),
                             uR"()(?![а-яёa-zàâçéèêëîïôûùüÿñæœ\d]))"}));
  for (auto it = re.globalMatch(text); it.hasNext();) {
    const RegexMatch match = it.next();
    const std::optional<QStringView> canonical =
        word_tables::canonicalOf(word_tables::partsOfDayAlone(), match.capturedView(1));
    addPartOfDay(match, canonical ? partOfDayHour(*canonical) : std::nullopt, now, candidates);
  }
}

// A clock time right after a date phrase (only spaces and commas between) sets that date's time;
// any other clock time stands on its own.
void attachTime(const QString& text, const TimeComponent& time, const QDateTime& now,
                SpanCandidates& candidates) {
  QList<SpanMatch>& items = candidates.items();
  // Takes the first collected span that ends before the time with nothing but spaces and commas
  // between. The end is compared first so that the slice length cannot be negative. Exact spans
  // are passed over, as their moment already has its own time.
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
    // An explicit 14:05 read at 15:00 becomes tomorrow's 14:05. A time that is not explicit stays
    // on today's date even when it has passed.
    if (time.isExplicit && !local_calendar::isAfter(span.when, now)) {
      span.when = local_calendar::laterOnTheClock(span.when, 24);
    }
    span.hasTime = true;
    span.isExplicit = time.isExplicit;
    candidates.addCandidate(std::move(span));
    return;
  }
  // «завтра вечером в 7»: the part of the day says which half the hour is in.
  QDateTime when =
      steersClockTimes(*owner) && !time.isExplicit
          ? clockInPartOfDay(owner->when, time.hour, time.minute)
          : clockOnDay(owner->when.date(), time.hour, time.minute, time.isExplicit, now);
  // Only a span tied to neither a date nor a weekday, such as a lone part of the day, may move to
  // the next day.
  if (!local_calendar::isAfter(when, now) && !owner->isDate && !owner->isWeekday) {
    when = local_calendar::laterOnTheClock(when, 24);
  }
  // stretched receives only the text, the bounds and the moment, so the owner's flags have to be
  // copied over by hand before the owner is overwritten.
  SpanMatch merged = stretched(text, owner->start, time.end, std::move(when));
  merged.isDate = owner->isDate;
  merged.isWeekday = owner->isWeekday;
  merged.hasTime = true;
  merged.isExplicit = time.isExplicit || owner->isExplicit;
  *owner = std::move(merged);
}

// The phrasings beyond the basic passes. They come after them, so at equal length the basic
// reading stands; a longer phrase that covers a basic one takes its place.
void findWiderPhrasings(const QString& text, const ScriptPresence& present, const QDateTime& now,
                        SpanCandidates& candidates) {
  if (!present.letter()) return;
  findDurations(text, present, now, candidates);
  findColloquialDayWords(text, present, now, candidates);
  findPartsOfDayAlone(text, present, now, candidates);
  findCalendarPhrases(text, present, now, candidates);
  findMisspelledNames(text, present, now, candidates);
}

}  // namespace

// Repairs the text before measuring it, so that the script presence describes the same string the
// finders search.
QList<SpanMatch> findDateAndRelativeSpans(const QString& text, const QDateTime& now,
                                          const ExplicitTimeStarts& explicitTimeStarts) {
  const QString valid = withValidUtf16(text);
  return findDateAndRelativeSpans(valid, now, explicitTimeStarts, ScriptPresence(valid));
}

// The given presence must describe this same text, because finders skip work on its word. The
// repair is repeated since callers can reach this overload directly, and span positions refer to
// the repaired text.
QList<SpanMatch> findDateAndRelativeSpans(const QString& rawText, const QDateTime& localNow,
                                          const ExplicitTimeStarts& explicitTimeStarts,
                                          const ScriptPresence& present) {
  const QString text = withValidUtf16(rawText);
  // From here on each step uses this converted moment and not localNow, so that all spans are
  // resolved and compared on the same basis.
  const QDateTime now = local_calendar::withFixedOffset(localNow);
  SpanCandidates candidates;
  findRelative(text, present, now, candidates);
  if (present.letter()) findDayWords(text, present, now, candidates);
  findMonthDays(text, present, now, candidates);
  findWeekdays(text, present, now, candidates);
  if (present.letter()) findPartsOfDay(text, present, now, candidates);
  findWiderPhrasings(text, present, now, candidates);
  // Runs after all the finders because attachTime can only merge into spans that are already in
  // the list.
  for (const TimeComponent& time : extractTimeComponents(text, present, explicitTimeStarts)) {
    attachTime(text, time, now, candidates);
  }
  joinAdjacentSpans(text, now, candidates);
  return candidates.takeSortedByStart();
}

}  // namespace tickvale
