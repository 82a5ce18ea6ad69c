/*
 * Turns a reminder text into clock times sorted by position. extractTimeComponents runs the
 * Russian, English, French and bare «HH:MM» passes over one shared list, in that order, then hands
 * the same list to addClockPhrases. A digit pass reads its numbers, settles the 24-hour value and
 * the explicit flag, and offers the result through addIfClear, so an earlier pass keeps its
 * stretch of text. addWidening is the opposite policy, where a longer reading replaces what it
 * covers, and partOfDayHour gives fixed hours to phrases that name no clock.
 */
#include "core/nlp/time_of_day.h"

#include <algorithm>

#include "core/nlp/clock_phrases.h"
#include "core/nlp/ecma_syntax.h"
#include "core/nlp/plain_quantities.h"
#include "core/nlp/script_presence.h"

namespace tickvale {

namespace {

// Callers pass -1 as the fallback, so that an unreadable number fails isValidClock instead of
// passing for hour or minute 0.
int toNumber(QStringView digits, int fallback) {
  bool ok = false;
  const int value = digits.toInt(&ok);
  return ok ? value : fallback;
}

// «в 7:30 вечера» is checked as 7:30 and stored as 19:30. The closing lookahead refuses a further
// digit, letter or colon, so «в 123» and «в 7:5» give nothing rather than a shortened time.
void addRussian(const QString& text, const ExplicitTimeStarts& explicitTimeStarts,
                QList<TimeComponent>& components) {
  static const EcmaRegex re = ecmaRegex(
      uR"((?<![а-яёa-z0-9])в\s+(\d{1,2})(?::(\d{2}))?(?:\s+(утра|дня|дн[её]м|вечера|ночи))?(?![а-яёa-z0-9:]))");
  for (auto it = re.globalMatch(text); it.hasNext();) {
    const RegexMatch match = it.next();
    const int written = toNumber(match.capturedView(1), -1);
    const int minute = match.capturedLength(2) > 0 ? toNumber(match.capturedView(2), -1) : 0;
    // The hour is checked as written, before the word after it can move it: «в 25» ends here. A
    // unit right after the match means that the number counts something.
    if (!isValidClock(written, minute) ||
        plain_quantities::unitFollows(text, match.capturedEnd())) {
      continue;
    }
    const QStringView meridiem = match.capturedView(3);
    // A plain «в 7» stays open to an am/pm guess, while «в 7 утра», «в 0» and «в 19» do not. The
    // binary search relies on the sorted list and compares the offset of «в», not that of the
    // digits.
    const bool isExplicit = !meridiem.isEmpty() ||
                            std::binary_search(explicitTimeStarts.begin(), explicitTimeStarts.end(),
                                               match.capturedStart()) ||
                            written == 0 || written > 12;
    addIfClear(components,
               componentOf(match, applyRuMeridiem(written, meridiem), minute, isExplicit));
  }
}

void addEnglish(const QString& text, QList<TimeComponent>& components) {
  static const EcmaRegex re = ecmaRegex(
      uR"((?<![a-zа-яё0-9])(?:at\s+(\d{1,2})(?::(\d{2}))?(?:\s*(am|pm|a\.m\.|p\.m\.))?(?:\s+(in the morning|in the afternoon|in the evening|at night))?|(\d{1,2})(?::(\d{2}))?\s*(am|pm|a\.m\.|p\.m\.))(?![a-zа-яё0-9]))");
  for (auto it = re.globalMatch(text); it.hasNext();) {
    const RegexMatch match = it.next();
    // "at 7:15 pm" fills groups from 1 to 4, "7:15 pm" groups from 5 to 7. The hour is required in
    // both branches, so a filled group 1 tells which one matched. A new group in the pattern
    // shifts these numbers.
    const bool withAt = match.capturedLength(1) > 0;
    const QStringView hourText = match.capturedView(withAt ? 1 : 5);
    const QStringView minuteText = match.capturedView(withAt ? 2 : 6);
    const int hour = toNumber(hourText, -1);
    const int minute = minuteText.isEmpty() ? 0 : toNumber(minuteText, -1);
    if (!isValidClock(hour, minute) || plain_quantities::unitFollows(text, match.capturedEnd())) {
      continue;
    }
    // Group 4 exists in the "at" branch alone; after the other branch it is empty, which reads as
    // no phrase.
    const ReadHour read =
        readEnglishHour(hour, match.capturedView(withAt ? 3 : 7), match.capturedView(4));
    addIfClear(components, componentOf(match, read.hour, minute, read.isExplicit));
  }
}

void addFrench(const QString& text, QList<TimeComponent>& components) {
  static const EcmaRegex re = ecmaRegex(
      uR"((?<![a-zàâçéèêëîïôûùüÿñæœа-яё0-9])à\s+(\d{1,2})(?:\s*(?:heures?|h)(?:\s*(\d{1,2}))?|:(\d{2}))?(?:\s+(du matin|de l['’]apr[eè]s-midi|du soir))?(?![a-zàâçéèêëîïôûùüÿñæœа-яё0-9]))");
  for (auto it = re.globalMatch(text); it.hasNext();) {
    const RegexMatch match = it.next();
    const int hour = toNumber(match.capturedView(1), -1);
    // «à 7h30» puts its minutes in group 2 and «à 7:30» in group 3; «à 7h» leaves both empty and
    // means minute 0.
    const QStringView minuteText =
        match.capturedLength(2) > 0 ? match.capturedView(2) : match.capturedView(3);
    const int minute = minuteText.isEmpty() ? 0 : toNumber(minuteText, -1);
    if (!isValidClock(hour, minute) || plain_quantities::unitFollows(text, match.capturedEnd())) {
      continue;
    }
    const ReadHour read = readFrenchHour(hour, match.capturedView(4));
    addIfClear(components, componentOf(match, read.hour, minute, read.isExplicit));
  }
}

// The pattern itself keeps the hour to 0-23 and the minute to 00-59, so isValidClock is not
// needed. The lookarounds keep out pieces of longer runs such as "10:30:45".
void addBareClock(const QString& text, QList<TimeComponent>& components) {
  static const EcmaRegex re =
      ecmaRegex(uR"((?<![0-9:])([01]?\d|2[0-3]):([0-5]\d)(?![0-9:]))", LetterCase::sensitive);
  for (auto it = re.globalMatch(text); it.hasNext();) {
    const RegexMatch match = it.next();
    const QStringView hourText = match.capturedView(1);
    const int hour = toNumber(hourText, -1);
    // A leading zero marks 24-hour writing: "07:30" is explicit, "7:30" and "12:30" are not.
    const bool leadingZero = hourText.size() == 2 && hourText[0] == u'0';
    addIfClear(components, componentOf(match, hour, toNumber(match.capturedView(2), -1),
                                       hour == 0 || hour >= 13 || leadingZero));
  }
}

}  // namespace

// Ends are exclusive, so two components that merely touch, such as [0, 4) and [4, 8), are both
// kept.
void addIfClear(QList<TimeComponent>& components, TimeComponent component) {
  const bool overlaps =
      std::any_of(components.cbegin(), components.cend(), [&](const TimeComponent& existing) {
        return component.start < existing.end && existing.start < component.end;
      });
  if (!overlaps) components.append(std::move(component));
}

QList<TimeComponent> extractTimeComponents(const QString& text, const ScriptPresence& present,
                                           const ExplicitTimeStarts& explicitTimeStarts) {
  QList<TimeComponent> components;
  // Each basic pattern has its lead word; the English one may have am/pm instead, perhaps with
  // dots ("a.m.", no two letters in a row), so a dot lets it run too.
  static const Keywords kRussianLead{u"в "};
  static const Keywords kEnglishLeadOrMeridiem{u"at ", u"am", u"pm"};
  static const Keywords kFrenchLead{u"à "};
  // The digit patterns cannot match without a digit, so such a text goes straight to the clock
  // phrases.
  if (present.digit()) {
    if (present.cyrillic() && present.mayHold(kRussianLead)) {
      addRussian(text, explicitTimeStarts, components);
    }
    if (present.latin()) {
      if (present.mayHold(kEnglishLeadOrMeridiem) || text.contains(u'.')) {
        addEnglish(text, components);
      }
      if (present.mayHold(kFrenchLead)) addFrench(text, components);
    }
    // Runs after the worded passes: in "at 7:30 pm" the English component already holds "7:30",
    // and addIfClear drops the bare reading.
    if (text.contains(u':')) addBareClock(text, components);
  }
  // Clock times in words need no digit («в семь вечера», "at noon").
  if (present.letter()) addClockPhrases(text, present, components);
  // Components were appended pass by pass, so a French time early in the text may still stand
  // behind an English one from its end.
  std::stable_sort(
      components.begin(), components.end(),
      [](const TimeComponent& a, const TimeComponent& b) { return a.start < b.start; });
  return components;
}

void addWidening(QList<TimeComponent>& components, TimeComponent component) {
  const auto overlaps = [&](const TimeComponent& existing) {
    return component.start < existing.end && existing.start < component.end;
  };
  // With "at 6" at [0, 4) in the list, "at 6.30pm" at [0, 9) passes. A partial overlap or an equal
  // span fails, and one failure leaves the whole list as it was. With no overlap the test holds
  // trivially.
  const bool coversEvery =
      std::all_of(components.cbegin(), components.cend(), [&](const TimeComponent& existing) {
        return !overlaps(existing) ||
               (component.start <= existing.start && existing.end <= component.end &&
                component.end - component.start > existing.end - existing.start);
      });
  if (!coversEvery) return;
  // Removal comes before the append: the predicate reads component, which the move empties, and it
  // would also match the new entry.
  components.removeIf(overlaps);
  components.append(std::move(component));
}

bool isValidClock(int hour, int minute) {
  return hour >= 0 && hour <= 23 && minute >= 0 && minute <= 59;
}

// Stores the values unchecked, so validity is the caller's concern. The text is copied out of the
// match and outlives it.
TimeComponent componentOf(const RegexMatch& match, int hour, int minute, bool isExplicit) {
  return {match.capturedStart(), match.capturedEnd(), match.captured(), hour, minute, isExplicit};
}

ReadHour readEnglishHour(int hour, QStringView meridiemText, QStringView phraseText) {
  // Without dots "P.M." and "pm" compare alike. The meridiem is tried before the phrase and wins
  // if both are there.
  const QString meridiem = meridiemText.toString().toLower().remove(u'.');
  const QString phrase = phraseText.toString().toLower();
  // 7 pm becomes 19, 12 pm stays 12, and an hour already past noon, as in "15 pm", is left alone.
  if (meridiem == u"pm") return {hour < 12 ? hour + 12 : hour, true};
  if (meridiem == u"am") return {hour == 12 ? 0 : hour, true};
  if (phrase.isEmpty()) return {hour, hour == 0 || hour >= 13};
  if (phrase.contains(u"afternoon") || phrase.contains(u"evening")) {
    return {hour < 12 ? hour + 12 : hour, true};
  }
  if ((phrase.contains(u"night") || phrase.contains(u"morning")) && hour == 12) return {0, true};
  return {hour, true};
}

ReadHour readFrenchHour(int hour, QStringView phraseText) {
  const QString phrase = phraseText.toString().toLower();
  if (phrase.isEmpty()) return {hour, hour == 0 || hour >= 13};
  // "apr" covers both «après» and the unaccented «apres».
  if (phrase.contains(u"soir") || phrase.contains(u"apr"))
    return {hour < 12 ? hour + 12 : hour, true};
  if (phrase.contains(u"matin") && hour == 12) return {0, true};
  return {hour, true};
}

int applyRuMeridiem(int hour, QStringView word) {
  if (word.isEmpty()) return hour;
  const QString lower = word.toString().toLower();
  if (lower == u"дня" || lower == u"днём" || lower == u"днем" || lower == u"вечера") {
    // «5 вечера» becomes 17, while «12 дня» stays 12.
    return hour > 11 ? hour : hour + 12;
  }
  // «12 ночи» is midnight, hour 0; «7 утра» stays 7.
  if (lower == u"ночи" || lower == u"утра") return hour == 12 ? 0 : hour;
  return hour;
}

std::optional<int> partOfDayHour(QStringView phrase) {
  // The patterns are anchored at both ends and share no phrase, so their order does not matter and
  // «утром рано» finds none.
  struct HourPattern {
    int hour;
    EcmaRegex re;
  };
  // Applied to lowercased text, so matched case-sensitively.
  static const HourPattern kPatterns[] = {
      {6, ecmaRegex(u"^(?:утром|утра|morning|in the morning|du matin|matin|le matin)$",
                    LetterCase::sensitive)},
      {12, ecmaRegex(u"^(?:полдень|в полдень|noon|at noon|midi|à midi)$", LetterCase::sensitive)},
      {15, ecmaRegex(u"^(?:днём|днем|afternoon|in the afternoon|après-midi|apres-midi)$",
                     LetterCase::sensitive)},
      {20, ecmaRegex(u"^(?:вечером|вечера|evening|in the evening|tonight|ce soir|soir|le soir)$",
                     LetterCase::sensitive)},
      {0, ecmaRegex(u"^(?:ночью|полночь|в полночь|midnight|at midnight|night|at night|minuit|"
                    u"à minuit|la nuit|nuit)$",
                    LetterCase::sensitive)},
  };
  // Trimming yields a view into a temporary string, so the copy has to be made within this same
  // expression.
  const QString normalized = ecmaTrimmed(withValidUtf16(phrase.toString().toLower())).toString();
  for (const HourPattern& pattern : kPatterns) {
    if (pattern.re.match(normalized).hasMatch()) return pattern.hour;
  }
  return std::nullopt;
}

}  // namespace tickvale
