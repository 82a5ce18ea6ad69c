/*
 * Finds calendar phrases in a reminder's text and turns each into a dated candidate span. The
 * entry point runs one search per family of phrases; each search matches its patterns, converts
 * the captured words or digits to numbers, drops impossible values and appends to the shared
 * candidate list. Overlapping finds are not settled here. Patterns and keyword sets are
 * function-local statics, built on first use and then reused, and cheap tests on scripts, keywords
 * and separators avoid needless scans.
 */
#include "core/nlp/calendar_spans.h"

#include "core/nlp/date_resolution.h"
#include "core/nlp/local_calendar.h"
#include "core/nlp/span_building.h"
#include "core/nlp/word_tables.h"

namespace tickvale {

namespace {

// Puts the phrases of a table between word boundaries, so that a phrase inside a longer word does
// not match. The boundaries are spelled out as letter classes covering Cyrillic and accented
// Latin. Callers read the matched phrase from group 1 and look it up in the same table to get its
// number.
EcmaRegex phrasePattern(std::span<const WordValue> table) {
  return tablePattern(uR"((?<![а-яёa-zàâçéèêëîïôûùüÿñæœ\d'’])()", table,
                      uR"()(?![а-яёa-zàâçéèêëîïôûùüÿñæœ\d]))");
}

void findPeriodsAhead(const QString& text, const ScriptPresence& present, const QDateTime& now,
                      SpanCandidates& candidates) {
  static const EcmaRegex kDays = phrasePattern(word_tables::daysAheadPhrases());
  static const EcmaRegex kMonths = phrasePattern(word_tables::monthsAheadPhrases());
  static const Keywords kKeywords{word_tables::daysAheadPhrases(),
                                  word_tables::monthsAheadPhrases()};
  if (!present.mayHold(kKeywords)) return;
  for (auto it = kDays.globalMatch(text); it.hasNext();) {
    const RegexMatch match = it.next();
    const int days =
        word_tables::lookup(word_tables::daysAheadPhrases(), match.capturedView(1)).value_or(7);
    candidates.addCandidate(dateSpan(match, noonInDays(now, days)));
  }
  // Months are added as calendar months to today's noon, not as a fixed number of days, so their
  // differing lengths are respected.
  for (auto it = kMonths.globalMatch(text); it.hasNext();) {
    const RegexMatch match = it.next();
    const int months =
        word_tables::lookup(word_tables::monthsAheadPhrases(), match.capturedView(1)).value_or(1);
    candidates.addCandidate(dateSpan(match, addMonths(noonInDays(now, 0), months)));
  }
}

// The weekend's first day still ahead: Saturday, or during the weekend today until noon, then
// Sunday on a Saturday and the next Saturday on a Sunday.
QDate comingWeekendDay(const QDateTime& now) {
  const QDate today = now.date();
  const int weekday = today.dayOfWeek();
  // Qt counts Monday as 1 and Sunday as 7, so a Wednesday (3) gives 6 - 3 = 3 days to Saturday.
  if (weekday < 6) return local_calendar::addDays(today, 6 - weekday);
  // The caller sets the span to 12:00, so from noon on today's time would no longer lie ahead.
  // Saturday at 15:00 then moves 1 day to Sunday, and Sunday at 15:00 moves 6 days to Saturday.
  if (now.time().hour() < 12) return today;
  return local_calendar::addDays(today, weekday == 6 ? 1 : 6);
}

void findWeekends(const QString& text, const ScriptPresence& present, const QDateTime& now,
                  SpanCandidates& candidates) {
  static const EcmaRegex re = phrasePattern(word_tables::weekendPhrases());
  static const Keywords kKeywords{word_tables::weekendPhrases()};
  if (!present.mayHold(kKeywords)) return;
  for (auto it = re.globalMatch(text); it.hasNext();) {
    const RegexMatch match = it.next();
    const int weeks =
        word_tables::lookup(word_tables::weekendPhrases(), match.capturedView(1)).value_or(0);
    // The table's number counts whole weeks after the coming weekend. On a Wednesday, 0 gives
    // Saturday in 3 days and 1 gives Saturday in 10 days.
    const QDate day = local_calendar::addDays(comingWeekendDay(now), 7 * weeks);
    candidates.addCandidate(dateSpan(match, local_calendar::at(day, 12, 0)));
  }
}

// Checks the ranges only: day 31 with month 2 passes, because the month's length is not looked at.
bool isDayAndMonth(int day, int month) {
  return day >= 1 && day <= 31 && month >= 1 && month <= 12;
}

void findIsoDates(const QString& text, const QDateTime& now, SpanCandidates& candidates) {
  static const EcmaRegex re = ecmaRegex(
      uR"((?<![\d[а-яёa-zàâçéèêëîïôûùüÿñæœ]-])(\d{4})-(\d{1,2})-(\d{1,2})(?:T(\d{1,2}):(\d{2}))?(?![\d[а-яёa-zàâçéèêëîïôûùüÿñæœ]]))");
  for (auto it = re.globalMatch(text); it.hasNext();) {
    const RegexMatch match = it.next();
    const int month = match.capturedView(2).toInt();
    const int day = match.capturedView(3).toInt();
    // Without a time part the date stands at 12:00: the hour falls back to 12, and the empty
    // minute group converts to 0.
    const int hour = match.capturedLength(4) > 0 ? match.capturedView(4).toInt() : 12;
    const int minute = match.capturedView(5).toInt();
    // An impossible time drops the whole match, not just its time: "2027-01-10T24:00" gives no
    // candidate.
    if (!isDayAndMonth(day, month) || hour > 23 || minute > 59) continue;
    const QDateTime date = resolveMonthDay(month, day, match.capturedView(1).toInt(), now);
    SpanMatch span = dateSpan(match, local_calendar::at(date.date(), hour, minute));
    // Only a written time sets these two flags, so the 12:00 filled in above is not mistaken for
    // one the user asked for.
    span.hasTime = span.isExplicit = match.capturedLength(4) > 0;
    if (date.isValid()) candidates.addCandidate(std::move(span));
  }
}

// "on 12/20" is month first, as written in English; «le 20/12» is day first.
void findSlashDates(const QString& text, const QDateTime& now, SpanCandidates& candidates) {
  static const EcmaRegex re = ecmaRegex(
      uR"((?<![а-яёa-zàâçéèêëîïôûùüÿñæœ\d/])(on|le)\s+(\d{1,2})/(\d{1,2})(?:/(\d{4}))?(?![\d/]))");
  for (auto it = re.globalMatch(text); it.hasNext();) {
    const RegexMatch match = it.next();
    // The lead word decides which group is the month. "on 12/20" gives month 12, day 20; "on
    // 20/12" gives month 20 and is dropped below, not read the other way round.
    const bool monthFirst = match.capturedView(1).compare(u"on", Qt::CaseInsensitive) == 0;
    const int month = match.capturedView(monthFirst ? 2 : 3).toInt();
    const int day = match.capturedView(monthFirst ? 3 : 2).toInt();
    if (!isDayAndMonth(day, month)) continue;
    // Left empty when no year is written, which leaves the choice of year to resolveMonthDay.
    std::optional<int> year;
    if (match.capturedLength(4) > 0) year = match.capturedView(4).toInt();
    candidates.addCandidate(dateSpan(match, resolveMonthDay(month, day, year, now)));
  }
}

// «1-го марта», "on the 3rd of March": the day in group 1, the month in group 2, the year in 3.
void findOrdinalMonthDays(const QString& text, const ScriptPresence& present, const QDateTime& now,
                          SpanCandidates& candidates) {
  static const MonthNamePass kPasses[] = {
      {Script::cyrillic,
       tablePattern(uR"((?<![а-яё0-9])(\d{1,2})-?(?:го|е|ое)\s+()", word_tables::ruMonths(),
                    uR"()(?:\s+(\d{4}))?(?![а-яё0-9]))"),
       word_tables::ruMonths(), 1, 2},
      {Script::latin,
       tablePattern(uR"(\b(?:on\s+)?the\s+(\d{1,2})(?:st|nd|rd|th)?\s+(?:of\s+)?()",
                    word_tables::enMonths(), uR"()\.?(?:,?\s+(\d{4}))?\b)"),
       word_tables::enMonths(), 1, 2},
  };
  for (const MonthNamePass& pass : kPasses) addMonthNames(pass, text, present, now, candidates);
}

// French uses an ordinal only for the first of the month, so one entry is enough.
constexpr WordValue kFrFirstDay[] = {{u"premier", 1}};

// A day in digits with an optional English suffix ("3rd"), or a word of the table.
int dayOf(QStringView text, std::span<const WordValue> words) {
  // The digits are cut off before the conversion, since toInt on "3rd" as a whole would fail and
  // give 0. An unknown word gives 0 as well, which the caller's range check rejects.
  if (!text.isEmpty() && text[0].isDigit()) {
    qsizetype digits = 0;
    while (digits < text.size() && text[digits].isDigit()) ++digits;
    return text.first(digits).toInt();
  }
  return word_tables::lookup(words, text).value_or(0);
}

// Days written as words, with their month: «пятого ноября», «двадцать первого мая»,
// « le premier juin », "the first of May", "June the 3rd", "June the twenty-first"; and alone
// after "the", as "on the 21st" is read: "on the twenty-first". The day is group 1 or, after a
// month, group 2; the year group 3.
void findWrittenDays(const QString& text, const ScriptPresence& present, const QDateTime& now,
                     SpanCandidates& candidates) {
  using namespace word_tables;
  // One way of writing a day. The group numbers are kept per pass because "June the 3rd" has the
  // month first.
  struct Pass {
    Script script;
    EcmaRegex re;
    std::span<const WordValue> days;
    int dayGroup;
    std::span<const WordValue> months;  // empty: a day of the month alone
    int monthGroup;
    Keywords keywords;
  };
  static const QString kBefore = QStringLiteral(u"(?<![а-яёa-zàâçéèêëîïôûùüÿñæœ\\d])");
  // The year is group 3 because day and month take groups 1 and 2 in the patterns that end with
  // this. It needs exactly four digits: in "May 20275" the optional part is given up and the date
  // matches without a year.
  static const QString kAfter =
      QStringLiteral(u"(?:,?\\s+(\\d{4}))?(?![а-яёa-zàâçéèêëîïôûùüÿñæœ\\d])");
  static const QString kEnDay = alternationLongestFirst(enDayOrdinals());
  static const QString kEnMonth = alternationLongestFirst(enMonths());
  static const Pass kPasses[] = {
      {Script::cyrillic,
       ecmaRegex(patternFrom({kBefore, u"(", alternationLongestFirst(ruDayOrdinals()), u")\\s+(",
                              alternationLongestFirst(ruMonths()), u")", kAfter})),
       ruDayOrdinals(),
       1,
       ruMonths(),
       2,
       {ruDayOrdinals()}},
      {Script::latin,
       ecmaRegex(patternFrom({kBefore, u"(?:le\\s+)?(premier)\\s+(",
                              alternationLongestFirst(frMonths()), u")", kAfter})),
       kFrFirstDay,
       1,
       frMonths(),
       2,
       {u"premier"}},
      {Script::latin,
       ecmaRegex(patternFrom(
           {kBefore, u"(?:on\\s+)?the\\s+(", kEnDay, u")\\s+of\\s+(", kEnMonth, u")", kAfter})),
       enDayOrdinals(),
       1,
       enMonths(),
       2,
       {enDayOrdinals()}},
      {Script::latin,
       ecmaRegex(patternFrom({kBefore, u"(?:on\\s+)?(", kEnMonth,
                              u")\\.?\\s+the\\s+(\\d{1,2}(?:st|nd|rd|th)|", kEnDay, u")", kAfter})),
       enDayOrdinals(),
       2,
       enMonths(),
       1,
       {u"the "}},
      {Script::latin,
       ecmaRegex(patternFrom({kBefore, u"(?:on\\s+)?the\\s+(", kEnDay,
                              u")(?![а-яёa-zàâçéèêëîïôûùüÿñæœ\\d-])",
                              u"(?!\\s+(?!(?:at|on|in|by)(?![a-z]))[а-яёa-zàâçéèêëîïôûùüÿñæœ])"})),
       enDayOrdinals(),
       1,
       {},
       0,
       {enDayOrdinals()}},
  };
  for (const Pass& pass : kPasses) {
    if (!present.has(pass.script) || !present.mayHold(pass.keywords)) continue;
    for (auto it = pass.re.globalMatch(text); it.hasNext();) {
      const RegexMatch match = it.next();
      const int day = dayOf(match.capturedView(pass.dayGroup), pass.days);
      if (day < 1 || day > 31) continue;
      // The pass without months refuses a following word other than at, on, in or by. "the
      // twenty-first at 9" is a day, "the first floor" is not, and "the first of May" is left to
      // the pass that reads the month. Leaving the loop step here matters, as its month group 0
      // would be the whole match.
      if (pass.months.empty()) {
        candidates.addCandidate(dateSpan(match, nextDayOfMonth(day, std::nullopt, now)));
        continue;
      }
      const std::optional<int> month = lookup(pass.months, match.capturedView(pass.monthGroup));
      std::optional<int> year;
      if (match.capturedLength(3) > 0) year = match.capturedView(3).toInt();
      if (month) candidates.addCandidate(dateSpan(match, resolveMonthDay(*month, day, year, now)));
    }
  }
}

// "on the 21st", «25-го», «le 15»; a word after it that is not about time makes it something
// else ("the 1st floor", «le 15 bus»).
void findDaysOfMonth(const QString& text, const ScriptPresence& present, const QDateTime& now,
                     SpanCandidates& candidates) {
  struct Pass {
    Script script;
    EcmaRegex re;
    Keywords keywords;
  };
  static const Pass kPasses[] = {
      {Script::latin,
       ecmaRegex(
           uR"(\b(?:on\s+)?the\s+(\d{1,2})(?:st|nd|rd|th)\b(?!\s+(?!(?:at|on|in|by)\b)[а-яёa-zàâçéèêëîïôûùüÿñæœ]))"),
       {u"the "}},
      {Script::cyrillic,
       ecmaRegex(uR"((?<![а-яё0-9])(\d{1,2})-?го(?:\s+числа)?(?![а-яё0-9]))"),
       {u"го"}},
      {Script::latin,
       ecmaRegex(
           uR"((?<![а-яёa-zàâçéèêëîïôûùüÿñæœ\d])le\s+(\d{1,2})(?:er)?(?![\d/:h]|[.,]\d)(?!\s+(?!(?:à|vers|au|dans|matin|soir|midi|prochain)(?![а-яёa-zàâçéèêëîïôûùüÿñæœ]))[а-яёa-zàâçéèêëîïôûùüÿñæœ]))"),
       {u"le "}},
  };
  // The day is group 1 in each pattern. The French one also refuses «le 15h» and «le 15/12», where
  // the number belongs to a time or a slash date.
  for (const auto& [script, re, keywords] : kPasses) {
    if (!present.has(script) || !present.mayHold(keywords)) continue;
    for (auto it = re.globalMatch(text); it.hasNext();) {
      const RegexMatch match = it.next();
      const int day = match.capturedView(1).toInt();
      if (day >= 1 && day <= 31)
        candidates.addCandidate(dateSpan(match, nextDayOfMonth(day, std::nullopt, now)));
    }
  }
}

}  // namespace

QDateTime nextDayOfMonth(int day, std::optional<int> weekday, const QDateTime& now) {
  const QDate today = now.date();
  QDate first;
  // Thirteen steps, so that this month's days already past are tried again a year later.
  for (int ahead = 0; ahead <= 12; ++ahead) {
    // Counting from the 1st keeps each step in its own month; from a 31st, a shorter month would
    // clamp the day.
    const QDate month = QDate(today.year(), today.month(), 1).addMonths(ahead);
    // On 15 April, day 31 skips April, which has 30 days, and gives 31 May; day 10 skips April as
    // past and gives 10 May. Today's own number is accepted whatever the hour.
    if (day > month.daysInMonth() || (ahead == 0 && day < today.day())) continue;
    const QDate date(month.year(), month.month(), day);
    if (!weekday || date.dayOfWeek() == *weekday) return local_calendar::at(date, 12, 0);
    // Kept as the fallback when no date in the range falls on the weekday. Day 31 occurs in only
    // seven months a year, so this can happen.
    if (!first.isValid()) first = date;
  }
  // A number that fits no month, such as 32, ends here with an invalid QDateTime.
  return first.isValid() ? local_calendar::at(first, 12, 0) : QDateTime();
}

void findCalendarPhrases(const QString& text, const ScriptPresence& present, const QDateTime& now,
                         SpanCandidates& candidates) {
  findPeriodsAhead(text, present, now, candidates);
  findWeekends(text, present, now, candidates);
  findWrittenDays(text, present, now, candidates);
  // The patterns below need a digit. The searches above can match text written wholly in words, so
  // they have to run before this return.
  if (!present.digit()) return;
  // Each search costs a scan of the text; a separator the dates need is cheaper to look for.
  if (text.contains(u'-')) findIsoDates(text, now, candidates);
  if (text.contains(u'/')) findSlashDates(text, now, candidates);
  findOrdinalMonthDays(text, present, now, candidates);
  findDaysOfMonth(text, present, now, candidates);
}

}  // namespace tickvale
