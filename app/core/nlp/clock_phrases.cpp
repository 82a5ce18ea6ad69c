/*
 * Reads times of day written in English, French or Russian and adds them to a list of time
 * components. addClockPhrases looks at which scripts and keywords the text holds and starts only
 * the finders that could match. A finder runs its pattern, turns digits or number words into an
 * hour and minutes, and applies am/pm or the part of the day. Finders for bare numbers also drop
 * matches that look like counts of something. Results go through addIfClock, so an impossible time
 * is not added, and the component list is the only state the finders share.
 */
#include "core/nlp/clock_phrases.h"

#include "core/nlp/ecma_syntax.h"
#include "core/nlp/plain_quantities.h"
#include "core/nlp/script_presence.h"
#include "core/nlp/word_tables.h"

namespace tickvale {

namespace {

// These alternations have no groups of their own. The patterns place each inside one capture
// group, so a capturing bracket added here would shift the group numbers that the finders read.
constexpr QStringView kMeridiem = uR"(am|pm|a\.m\.|p\.m\.)";
constexpr QStringView kEnglishPhrase =
    u"in the morning|in the afternoon|in the evening|at night|tonight";
constexpr QStringView kFrenchPhrase = uR"(du matin|de l['’]apr[eè]s-midi|du soir)";
constexpr QStringView kRussianMeridiem = u"утра|дня|дн[её]м|вечера|ночи";

// The first character is enough, because the patterns capture either digits alone or a word from a
// table.
bool isDigits(QStringView text) { return !text.isEmpty() && text[0].isDigit(); }

// An «h» no letter follows («16h», «16h30», «deux h»): the short French hour unit.
bool holdsHourUnitH(QStringView text) {
  for (qsizetype i = 0; i < text.size(); ++i) {
    const bool h = text[i] == u'h' || text[i] == u'H';
    // «16h30» passes since a digit follows the h, while "the" and «heure» do not. A word that ends
    // in h passes too; that only costs a search, as isFrenchClock still judges each match.
    if (h && (i + 1 == text.size() || !isPatternLetter(text[i + 1]))) return true;
  }
  return false;
}

// Digits, or a number word of the table; -1 when neither.
int numberOf(QStringView text, std::span<const WordValue> words) {
  // Failure is -1 and not 0, because 0 is a real hour (midnight).
  if (isDigits(text)) return text.toInt();
  return word_tables::lookup(words, text).value_or(-1);
}

// A clock hour of 1 to 12 less one: «без четверти час» is 12:45, not 0:45.
int previousClockHour(int hour) { return hour == 1 ? 12 : hour - 1; }

// The gate to the component list: pairs that are no clock time, such as minute 75, are dropped
// here, so callers may pass on what they computed. isExplicit is false where the words leave open
// which half of the day is meant.
void addIfClock(QList<TimeComponent>& components, const RegexMatch& match, int hour, int minute,
                bool isExplicit) {
  if (isValidClock(hour, minute))
    addWidening(components, componentOf(match, hour, minute, isExplicit));
}

void addNamedHours(const QString& text, QList<TimeComponent>& components) {
  static const EcmaRegex re = ecmaRegex(patternFrom(
      {uR"((?<![а-яёa-zàâçéèêëîïôûùüÿñæœ\d'’-])(?:(?:at|around|by|before|à|vers|avant)\s+)?(?:12\s+)?()",
       word_tables::alternationLongestFirst(word_tables::namedHours()), uR"()(?:\s+()",
       word_tables::alternationLongestFirst(word_tables::frMinuteWords()),
       uR"())?(?![а-яёa-zàâçéèêëîïôûùüÿñæœ\d-]))"}));
  for (auto it = re.globalMatch(text); it.hasNext();) {
    const RegexMatch match = it.next();
    const int hour =
        word_tables::lookup(word_tables::namedHours(), match.capturedView(1)).value_or(12);
    // The minute group is optional and its absence means the full hour. «et demie» gives 30
    // minutes after the named hour, and a negative value is not used here.
    const int minute =
        word_tables::lookup(word_tables::frMinuteWords(), match.capturedView(2)).value_or(0);
    // Marked explicit, since a named hour does not leave morning or evening open.
    if (minute >= 0) addIfClock(components, match, hour, minute, true);
  }
}

// "at seven", "7 o'clock", "8 in the evening", "around 9", "by 5pm", "seven thirty pm".
bool isEnglishClock(const RegexMatch& match, bool isWord, int minute) {
  // Decides from the groups of addEnglishClocks: 1 the lead word, 2 the hour, 4 o'clock, 5 am/pm,
  // 6 the part of the day. Groups 4 and 6 are proof enough by themselves. With am/pm, the hour
  // must also be a word or follow a lead, so "five pm" and "by 5pm" count here and a bare "5pm"
  // does not.
  const QString lead = match.captured(1).toLower();
  const bool marked = match.capturedLength(4) > 0 || match.capturedLength(6) > 0;
  const bool withMeridiem = match.capturedLength(5) > 0;
  if (marked || (withMeridiem && (isWord || !lead.isEmpty()))) return true;
  // "at one" often begins something else ("at one point"), so "one" needs minutes or another mark:
  // "at one thirty" and "at one o'clock" are accepted.
  const bool bareOne = isWord && match.capturedView(2).compare(u"one", Qt::CaseInsensitive) == 0;
  // "about" is missing on purpose from the leads that suffice alone: "about 9" is not a time here,
  // "about 9pm" is, through the test above.
  return (lead == u"at" || lead == u"around" || lead == u"by") && !(bareOne && minute == 0);
}

// Reads "8 tonight" as "8 in the evening", so the hour reader gets a phrase that names a part of
// the day. Other phrases, and an empty one, pass through unchanged.
QStringView englishPhrase(const RegexMatch& match, int group) {
  const QStringView phrase = match.capturedView(group);
  return phrase.compare(u"tonight", Qt::CaseInsensitive) == 0 ? u"in the evening" : phrase;
}

void addEnglishClocks(const QString& text, QList<TimeComponent>& components) {
  static const EcmaRegex re = ecmaRegex(patternFrom(
      {uR"((?<![а-яёa-zàâçéèêëîïôûùüÿñæœ\d.:])(?:(at|around|about|by)\s+)?(\d{1,2}|)",
       word_tables::alternationLongestFirst(word_tables::enHourWords()), uR"()(?:[\s-]+()",
       word_tables::alternationLongestFirst(word_tables::enMinutesAfterHour()),
       uR"())?(\s*o['’]?\s*clock)?(?:\s*()", kMeridiem, uR"())?(?:\s+()", kEnglishPhrase,
       uR"())?(?![а-яёa-zàâçéèêëîïôûùüÿñæœ\d]))"}));
  for (auto it = re.globalMatch(text); it.hasNext();) {
    const RegexMatch match = it.next();
    const bool isWord = !isDigits(match.capturedView(2));
    const int minute =
        word_tables::lookup(word_tables::enMinutesAfterHour(), match.capturedView(3)).value_or(0);
    // True when none of the minutes, o'clock, am/pm or part of the day was written. A number word
    // with only a lead before it, as in "by two friends", may count the noun after it, so only
    // then is the noun check made.
    const bool unmarked = match.capturedLength(4) + match.capturedLength(5) +
                              match.capturedLength(6) + match.capturedLength(3) ==
                          0;
    if (!isEnglishClock(match, isWord, minute) ||
        plain_quantities::countFollows(text, match.capturedEnd()) ||
        (isWord && unmarked && plain_quantities::englishNounFollows(text, match.capturedEnd()))) {
      continue;
    }
    // In "seven thirty pm" the 7 and the pm are combined into the hour here, while the 30 is
    // passed on as it is.
    const ReadHour read =
        readEnglishHour(numberOf(match.capturedView(2), word_tables::enHourWords()),
                        match.capturedView(5), englishPhrase(match, 6));
    addIfClock(components, match, read.hour, minute, read.isExplicit);
  }
}

// "quarter past 5", "half past 6", "ten to 9", "20 after 4".
void addEnglishPastAndTo(const QString& text, QList<TimeComponent>& components) {
  static const EcmaRegex re = ecmaRegex(patternFrom(
      {uR"((?<![а-яёa-zàâçéèêëîïôûùüÿñæœ\d])(?:(at|around|about|by)\s+)?(\d{1,2}|)",
       word_tables::alternationLongestFirst(word_tables::enMinuteWords()),
       uR"()(?:\s+minutes?)?\s+(past|after|to|till|before)\s+(\d{1,2}|)",
       word_tables::alternationLongestFirst(word_tables::enHourWords()), uR"()(?:\s*()", kMeridiem,
       uR"())?(?:\s+()", kEnglishPhrase, uR"())?(?![а-яёa-zàâçéèêëîïôûùüÿñæœ\d]))"}));
  for (auto it = re.globalMatch(text); it.hasNext();) {
    const RegexMatch match = it.next();
    const int minutes = numberOf(match.capturedView(2), word_tables::enMinuteWords());
    const int hour = numberOf(match.capturedView(4), word_tables::enHourWords());
    const QString relation = match.captured(3).toLower();
    // The pattern allows five relations; the three that are not "past" or "after" count back from
    // the hour.
    const bool before = relation != u"past" && relation != u"after";
    // Two bare numbers with "to" can be a range, so "10 to 9" needs a lead: "at 10 to 9" and "ten
    // to 9" are read as times.
    const bool digitsBefore =
        before && isDigits(match.capturedView(2)) && match.capturedLength(1) == 0;
    // numberOf gives -1 for an unknown word, and these ranges reject it. Thirty minutes count only
    // after an hour, not before one.
    if (minutes < 1 || minutes > 59 || hour < 0 || hour > 23 || (before && minutes == 30) ||
        digitsBefore || plain_quantities::countFollows(text, match.capturedEnd())) {
      continue;
    }
    // "ten to 9" steps back to hour 8 and minute 60 - 10 = 50, so 8:50; "quarter to 1" gives
    // 12:45. The step comes before am/pm is applied, because it works on the twelve-hour dial.
    const ReadHour read = readEnglishHour(before ? previousClockHour(hour) : hour,
                                          match.capturedView(5), englishPhrase(match, 6));
    addIfClock(components, match, read.hour, before ? 60 - minutes : minutes, read.isExplicit);
  }
}

// Whether a day word («завтра», "tomorrow", « demain ») or a weekday and white space end at
// position: a number there is a time of that day.
bool dayWordEndsAt(const QString& text, qsizetype position) {
  // The final $ ties the match to the given position. In «завтра 9.05» the day word and its space
  // end just where the 9 begins; any other word in between makes the answer false.
  static const EcmaRegex re = ecmaRegex(
      uR"((?<![а-яёa-zàâçéèêëîïôûùüÿñæœ\d'’-])(?:сегодня|завтра|послезавтра|понедельник|вторник|среду|среда|четверг|пятницу|пятница|субботу|суббота|воскресенье|today|tomorrow|monday|tuesday|wednesday|thursday|friday|saturday|sunday|aujourd['’]hui|demain|apr[eè]s-demain|lundi|mardi|mercredi|jeudi|vendredi|samedi|dimanche)\s+$)");
  // The longest word is twelve letters long.
  return matchEndingAt(re, text, position, 24).has_value();
}

// "6.30pm", "at 6.30", «à 18.30», «в 9.05», «завтра 9.05»: a pair of numbers with a dot is a
// clock time with am/pm, after a clock word or after a day word. Standing alone it stays a date
// («13.05» is 13 May).
void addDotClocks(const QString& text, QList<TimeComponent>& components) {
  static const EcmaRegex re = ecmaRegex(patternFrom(
      {uR"((?<![а-яёa-zàâçéèêëîïôûùüÿñæœ\d.:])(?:(at|around|about|by|à|vers|в|около)\s+)?(\d{1,2})\.(\d{2})(?:\s*()",
       kMeridiem, uR"())?(?![а-яёa-zàâçéèêëîïôûùüÿñæœ\d.]))"}));
  for (auto it = re.globalMatch(text); it.hasNext();) {
    const RegexMatch match = it.next();
    const int minute = match.capturedView(3).toInt();
    // Either am/pm or a lead word settles that the pair is a time. Otherwise the text just before
    // it must be a day word, so «завтра 9.05» is added and a lone «9.05» is not.
    const bool marked = match.capturedLength(4) > 0 || match.capturedLength(1) > 0;
    if (!marked && !dayWordEndsAt(text, match.capturedStart())) continue;
    // Serves the French and Russian leads too: only am/pm can follow in this pattern, so the
    // phrase argument stays empty.
    const ReadHour read =
        readEnglishHour(match.capturedView(2).toInt(), match.capturedView(4), QStringView());
    addIfClock(components, match, read.hour, minute, read.isExplicit);
  }
}

// Minutes from «et demie», «et quart», «moins le quart», «moins 10».
std::optional<int> frenchMinutes(const RegexMatch& match) {
  // Digits after the hour unit come first: «16h30» gives 30. With no minute phrase the result is
  // 0, the full hour; an empty result means the phrase is unknown, and the caller drops the match.
  if (match.capturedLength(4) > 0) return match.capturedView(4).toInt();
  if (match.capturedLength(5) == 0) return 0;
  static const EcmaRegex kMinusDigits = ecmaRegex(uR"(^moins\s+(\d{1,2})$)");
  const RegexMatch minus = kMinusDigits.match(match.capturedView(5));
  // A negative number tells the caller to count back from the hour: «moins 10» gives -10.
  if (minus.hasMatch()) return -minus.capturedView(1).toInt();
  return word_tables::lookup(word_tables::frMinuteWords(), match.capturedView(5));
}

bool isFrenchClock(const QString& text, const RegexMatch& match) {
  const bool led = match.capturedLength(1) > 0;
  const QStringView unit = match.capturedView(3);
  // An hour in words needs both a lead and a unit: «à sept heures» is a time, while «sept heures»
  // alone may be a length of time.
  if (!isDigits(match.capturedView(2))) return led && !unit.isEmpty();
  // Digits without a unit count only after «vers»: «vers 9» is accepted, «à 9» is not.
  if (unit.isEmpty()) return match.capturedView(1).compare(u"vers", Qt::CaseInsensitive) == 0;
  // On its own only «14h30», or «16h» right after a day («jeudi 16h»): «a 10h» without the
  // accent is no time, and «3h de route» a span, after a day too («demain 3h de route»).
  static const EcmaRegex kSpanOf = ecmaRegex(uR"(^\s+d(?:e\s|['’]))");
  // Tests for the short unit, not for the spacing: «16 h» qualifies as «16h» does, and «16 heures»
  // does not.
  const bool glued = unit.compare(u"h", Qt::CaseInsensitive) == 0;
  const bool afterDay = dayWordEndsAt(text, match.capturedStart()) &&
                        !kSpanOf.match(QStringView(text).mid(match.capturedEnd())).hasMatch();
  return led || (glued && (match.capturedLength(4) > 0 || afterDay));
}

void addFrenchClocks(const QString& text, QList<TimeComponent>& components) {
  static const EcmaRegex re = ecmaRegex(
      patternFrom({uR"((?<![а-яёa-zàâçéèêëîïôûùüÿñæœ\d])(?:(à|vers|dès|avant)\s+)?(\d{1,2}|)",
                   word_tables::alternationLongestFirst(word_tables::frHourWords()),
                   uR"()(?:\s*(h|heures?)(?:\s*(\d{1,2}))?)?(?:\s+()",
                   word_tables::alternationLongestFirst(word_tables::frMinuteWords()),
                   uR"(|moins\s+\d{1,2}))?(?:\s+()", kFrenchPhrase,
                   uR"())?(?![а-яёa-zàâçéèêëîïôûùüÿñæœ\d]))"}));
  for (auto it = re.globalMatch(text); it.hasNext();) {
    const RegexMatch match = it.next();
    const std::optional<int> minutes = frenchMinutes(match);
    if (!isFrenchClock(text, match) || !minutes ||
        plain_quantities::countFollows(text, match.capturedEnd())) {
      continue;
    }
    int hour = numberOf(match.capturedView(2), word_tables::frHourWords());
    int minute = *minutes;
    // Minutes before the hour are moved into the hour before. «à 9h moins 10» arrives as 9 and -10
    // and becomes 8 and 50; «à 1h moins 10» becomes 12 and 50. This has to precede readFrenchHour,
    // so that the part of the day is applied to the hour actually meant.
    if (minute < 0) {
      hour = previousClockHour(hour);
      minute += 60;
    }
    const ReadHour read = readFrenchHour(hour, match.capturedView(6));
    addIfClock(components, match, read.hour, minute, read.isExplicit);
  }
}

// «в семь вечера», «часов в 9», «около 9»; «в 9» itself is the basic Russian pattern's.
void addRussianClocks(const QString& text, QList<TimeComponent>& components) {
  static const EcmaRegex re = ecmaRegex(
      patternFrom({uR"((?<![а-яё])(в|около|час(?:ов|иков|ика)\s+в)\s+(\d{1,2}|)",
                   word_tables::alternationLongestFirst(word_tables::ruHourWords()),
                   uR"()(?::(\d{2}))?(?:\s+()", kRussianMeridiem, uR"())?(?![а-яёa-z0-9:]))"}));
  for (auto it = re.globalMatch(text); it.hasNext();) {
    const RegexMatch match = it.next();
    const QStringView meridiem = match.capturedView(4);
    // A part of the day proves a time, so the counted-noun check is made only without one.
    if (plain_quantities::countFollows(text, match.capturedEnd()) ||
        (meridiem.isEmpty() &&
         plain_quantities::russianCountedNounFollows(text, match.capturedEnd()))) {
      continue;
    }
    const int written = numberOf(match.capturedView(2), word_tables::ruNumbers());
    // 0 and the hours above 12 exist only on the 24-hour clock, so «в 15» is settled without a
    // part of the day. «в 7» could be morning or evening and is not explicit, while «в 7 вечера»
    // is.
    const bool isExplicit = !meridiem.isEmpty() || written == 0 || written > 12;
    addIfClock(components, match, applyRuMeridiem(written, meridiem), match.capturedView(3).toInt(),
               isExplicit);
  }
}

// «в половине седьмого» 6:30, «в четверть восьмого» 7:15, «без четверти девять» 8:45.
void addRussianHalvesAndQuarters(const QString& text, QList<TimeComponent>& components) {
  // Group 1 is filled only for the half, which later chooses between 30 and 15 minutes. «пол» may
  // be joined to its ordinal («полседьмого»), but «четверть» needs a space after it.
  static const EcmaRegex kOfComing =
      ecmaRegex(patternFrom({uR"((?<![а-яё])(?:в\s+)?(?:(половине|пол)\s*|четверть\s+)()",
                             word_tables::alternationLongestFirst(word_tables::ruHourOrdinals()),
                             uR"()(?:\s+()", kRussianMeridiem, uR"())?(?![а-яё]))"}));
  static const EcmaRegex kBefore =
      ecmaRegex(patternFrom({uR"((?<![а-яё])(?:в\s+)?без\s+(\d{1,2}|)",
                             word_tables::alternationLongestFirst(word_tables::ruMinutesBefore()),
                             uR"()(?:\s+минут[ыу]?)?\s+(\d{1,2}|)",
                             word_tables::alternationLongestFirst(word_tables::ruNumbers()),
                             uR"()(?:\s+()", kRussianMeridiem, uR"())?(?![а-яё0-9]))"}));
  for (auto it = kOfComing.globalMatch(text); it.hasNext();) {
    const RegexMatch match = it.next();
    // The ordinal names the hour under way, so the clock still shows the one before: «половине
    // седьмого» has 7 and gives 6:30, and «четверть первого» has 1 and gives 12:15.
    const int coming = numberOf(match.capturedView(2), word_tables::ruHourOrdinals());
    const QStringView meridiem = match.capturedView(3);
    addIfClock(components, match, applyRuMeridiem(previousClockHour(coming), meridiem),
               match.capturedLength(1) > 0 ? 30 : 15, !meridiem.isEmpty());
  }
  for (auto it = kBefore.globalMatch(text); it.hasNext();) {
    const RegexMatch match = it.next();
    const int minutes = numberOf(match.capturedView(1), word_tables::ruMinutesBefore());
    const int hour = numberOf(match.capturedView(2), word_tables::ruNumbers());
    const QStringView meridiem = match.capturedView(3);
    // This way of speaking uses the twelve-hour dial, so an hour above 12 is refused. Unknown
    // words arrive as -1 and fail here as well.
    if (minutes < 1 || minutes > 59 || hour < 1 || hour > 12) continue;
    // «без десяти час» has hour 1 and 10 minutes: the hour steps back to 12 and the minute is 60 -
    // 10, so 12:50.
    addIfClock(components, match, applyRuMeridiem(previousClockHour(hour), meridiem), 60 - minutes,
               !meridiem.isEmpty());
  }
}

}  // namespace

// Noon and lunch said loosely: «ближе к полудню» and "by noon" are 12:00; «к обеду», «в
// обед», "at lunch", « au déjeuner » are 13:00, when lunch is usually over.
void addMealtimes(const QString& text, QList<TimeComponent>& components) {
  static const EcmaRegex re = ecmaRegex(
      uR"((?<![а-яёa-zàâçéèêëîïôûùüÿñæœ\d])(?:(?:ближе\s+)?к\s+(полудню)|(?:ближе\s+)?к\s+обеду|в\s+обед|(?:at|by|around|after)\s+lunch(?:time)?|(?:au|après\s+le|apres\s+le)\s+d[ée]jeuner|à\s+l['’]heure\s+du\s+d[ée]jeuner)(?![а-яёa-zàâçéèêëîïôûùüÿñæœ\d]))");
  for (auto it = re.globalMatch(text); it.hasNext();) {
    const RegexMatch match = it.next();
    // Group 1 is filled by «полудню» alone, so the other wordings fall to 13:00. Both are marked
    // explicit, since the meal fixes the half of the day.
    addIfClock(components, match, match.capturedLength(1) > 0 ? 12 : 13, 0, true);
  }
}

void addClockPhrases(const QString& text, const ScriptPresence& present,
                     QList<TimeComponent>& components) {
  using namespace word_tables;
  // Each hour is digits or a word of its table; the halves need «пол»/«четверть», the minutes
  // before the hour «без».
  static const Keywords kNamedHours{namedHours()};
  // The hour tables matter for text without digits; a digit alone is reason enough to try the
  // finders that accept one.
  static const Keywords kEnglishHours{enHourWords()};
  static const Keywords kFrenchHours{frHourWords()};
  static const Keywords kRussianHours{ruHourWords()};
  // The same five relations as in the pattern of addEnglishPastAndTo. One added there has to be
  // added here too, or texts holding only that word would skip the search.
  static const Keywords kPastAndTo{u"past ", u"after ", u"to ", u"till ", u"before "};
  static const Keywords kRussianHalves{u"пол", u"четверть", u"без"};
  // Covers each alternative in the pattern of addMealtimes, including the unaccented spelling. A
  // new wording there needs its keyword here to be reached.
  static const Keywords kMeals{u"полудню", u"обеду", u"обед", u"lunch", u"déjeuner", u"dejeuner"};
  // Only marked English clock times count: after a lead word, or with o'clock, am/pm or a part
  // of the day ("a.m." has no two letters in a row: a dot lets the search run too).
  static const Keywords kEnglishMarks{u"at ", u"around ", u"by ",       u"clock",   u"am",
                                      u"pm",  u"morning", u"afternoon", u"evening", u"night"};
  // Only French ones with «h» or «heure», or after «vers».
  static const Keywords kFrenchMarks{u"heure", u"vers "};
  // These tests only save work; the finders still judge each match. A test may therefore let too
  // much through, but must not shut out text that its finder would accept.
  if (present.latin()) {
    if (present.mayHold(kNamedHours)) addNamedHours(text, components);
    if (present.digit() || present.mayHold(kEnglishHours)) {
      if (present.mayHold(kEnglishMarks) || text.contains(u'.')) addEnglishClocks(text, components);
      if (present.mayHold(kPastAndTo)) addEnglishPastAndTo(text, components);
    }
    if ((present.digit() || present.mayHold(kFrenchHours)) &&
        (present.mayHold(kFrenchMarks) || holdsHourUnitH(text))) {
      addFrenchClocks(text, components);
    }
  }
  if (present.cyrillic()) {
    if (present.digit() || present.mayHold(kRussianHours)) addRussianClocks(text, components);
    if (present.mayHold(kRussianHalves)) addRussianHalvesAndQuarters(text, components);
  }
  // Kept outside the script blocks because the pattern holds leads and day words of both
  // alphabets. The mealtimes below mix them too.
  if (present.digit() && text.contains(u'.')) addDotClocks(text, components);
  if (present.mayHold(kMeals)) addMealtimes(text, components);
}

}  // namespace tickvale
