#include "core/nlp/reminder_parser.h"

#include <algorithm>

#include "core/nlp/date_spans.h"
#include "core/nlp/ecma_syntax.h"
#include "core/nlp/local_calendar.h"
#include "core/nlp/russian_normalizer.h"
#include "core/nlp/script_presence.h"
#include "core/nlp/span_building.h"
#include "core/nlp/word_tables.h"

namespace tickvale {

namespace {

struct RemovalRange {
  qsizetype index;
  qsizetype length;
};

bool isTomorrowWord(const QString& text) {
  static const EcmaRegex re = ecmaRegex(u"^(?:завтра|tomorrow|demain)$");
  return re.match(ecmaTrimmed(text).toString()).hasMatch();
}

// The Russian stems anywhere («утром», «вечерком»); the Latin words only where a word starts, so
// that "fortnight" holds no night.
bool containsPartOfDay(const QString& text) {
  static const Keywords kKeywords{u"утр",     u"днём",    u"днем",    u"вечер",     u"ноч",
                                  u"полдень", u"полночь", u"morning", u"afternoon", u"evening",
                                  u"tonight", u"night",   u"noon",    u"midnight",  u"matin",
                                  u"soir",    u"midi",    u"nuit"};
  if (!ScriptPresence(text).mayHold(kKeywords)) return false;
  static const EcmaRegex re = ecmaRegex(
      u"утр|днём|днем|вечер|ноч|полдень|полночь|(?<![a-zàâçéèêëîïôûùüÿñæœ])(?:morning|afternoon|"
      u"evening|tonight|night|noon|midnight|matin|soir|midi|nuit)");
  return re.match(text).hasMatch();
}

struct Reading {
  QDateTime due;
  // A clock time gave the hour without saying which half of the day.
  bool hourGuessed = false;
};

// The first candidate names a day but no time: take the time from a free-standing clock time
// elsewhere in the text, else the morning hour.
Reading dayWithoutTime(const SpanMatch& first, const QList<SpanMatch>& spans,
                       std::optional<int> morningHour, const QDateTime& now,
                       QList<RemovalRange>& removals) {
  const QDate day = first.when.date();
  const auto clock = std::find_if(spans.begin() + 1, spans.end(), [](const SpanMatch& span) {
    return span.hasTime && !span.isDate && !span.isWeekday && !span.isExact;
  });
  if (clock != spans.end()) {
    const QTime time = clock->when.time();
    QDateTime due = local_calendar::at(day, time.hour(), time.minute());
    if (!local_calendar::isAfter(due, now) && !clock->isExplicit && time.hour() < 12) {
      due = local_calendar::laterOnTheClock(due, 12);
    }
    if (!local_calendar::isAfter(due, now)) due = local_calendar::laterOnTheClock(due, 24);
    removals.append({clock->start, clock->length()});
    return {due, !clock->isExplicit};
  }
  if (first.isBareTomorrow || isTomorrowWord(first.text)) {
    return {local_calendar::at(day, morningHour.value_or(9), 0)};
  }
  if (morningHour && !containsPartOfDay(first.text)) {
    const QDateTime morning = local_calendar::at(day, *morningHour, 0);
    if (local_calendar::isWellAfter(morning, now)) return {morning};
  }
  return {first.when};
}

// The same clock time on the other half of the day: 07:00 ↔ 19:00. On a named day it stays on
// that day; a bare clock time whose other half has passed today is read for tomorrow.
std::optional<QDateTime> otherHalfOfDay(const QDateTime& due, bool dayNamed, const QDateTime& now) {
  const QTime time = due.time();
  if (time.hour() == 0 || time.hour() == 12) return std::nullopt;
  const int hour = (time.hour() + 12) % 24;
  QDateTime other = local_calendar::at(due.date(), hour, time.minute());
  if (!dayNamed && !local_calendar::isWellAfter(other, now)) {
    other = local_calendar::at(local_calendar::addDays(due.date(), 1), hour, time.minute());
  }
  if (!local_calendar::isWellAfter(other, now)) return std::nullopt;
  return other;
}

// Where the chosen date expression starts once the words before it that belong to it are
// counted in: «оплатить до 12.03», «созвон в следующую среду», « réunion ce vendredi »,
// « rapport pour lundi », « vacances le 3 septmbre », "send it by Friday".
qsizetype startWithLeadingDateWords(const QString& text, qsizetype start) {
  static const EcmaRegex re = ecmaRegex(
      uR"((?<![а-яёa-zàâçéèêëîïôûùüÿñæœ\d'’-])(?:(?:(?:в|во|на|к|ко|до)\s+)?(?:следующ(?:ий|ую|ее|ей|ие)|ближайш(?:ий|ую|ее|ей|ие)|эт(?:от|у|о|ой))|до|к|ко|by|until|till|before|for|ce|cet|cette|le|pour|avant|jusqu['’](?:au|à))\s+$)");
  // Looked at before searching: white space, and before it the last letter of one of the words.
  constexpr QStringView kLastLetters = u"йюетуокylerutà";
  qsizetype wordEnd = start;
  while (wordEnd > 0 && isEcmaWhiteSpace(text[wordEnd - 1].unicode())) --wordEnd;
  if (wordEnd == start || wordEnd == 0 ||
      !kLastLetters.contains(text[wordEnd - 1].toCaseFolded())) {
    return start;
  }
  // The longest of these words with a preposition and spaces fits in 24 characters.
  return matchEndingAt(re, text, start, 24).value_or(start);
}

// A bare clock time («в 7», «at 5», «7:30»): the evening reading while it is still ahead, else
// the next such clock time.
QDateTime guessBareClock(const QDateTime& when, const QDateTime& now) {
  const QTime time = when.time();
  if (time.hour() == 0 || time.hour() >= 12) {
    return local_calendar::isAfter(when, now) ? when : local_calendar::laterOnTheClock(when, 24);
  }
  const QDateTime evening = local_calendar::at(now.date(), time.hour() + 12, time.minute());
  if (local_calendar::isAfter(evening, now)) return evening;
  return local_calendar::at(local_calendar::addDays(now.date(), 1), time.hour(), time.minute());
}

QString cutRanges(QString text, QList<RemovalRange> removals) {
  std::stable_sort(removals.begin(), removals.end(),
                   [](const RemovalRange& a, const RemovalRange& b) { return a.index > b.index; });
  for (const RemovalRange& range : removals) {
    text = text.left(range.index) + u' ' + text.mid(range.index + range.length);
  }
  return text;
}

// The text without the punctuation it ends with and a courtesy word or reminder verb before
// that («…, пожалуйста.», "… please!", « … rappelle-moi »). White space is already collapsed.
QStringView withoutClosingWords(QStringView text) {
  static const EcmaRegex kClosingWord = ecmaRegex(
      uR"(\s+(?:пожалуйста|please|s['’]il\s+te\s+pla[iî]t|напомни(?:ть)?|rappelle(?:-moi)?)$)");
  // Looked at before searching: the last letter of one of the words.
  constexpr QStringView kLastLetters = u"аиьeti";
  const QStringView words = withoutClosingPunctuation(text);
  if (words.isEmpty() || !kLastLetters.contains(words.back().toCaseFolded())) return words;
  // The longest closing word with the space before it fits in 16 characters.
  return words.first(matchEndingAt(kClosingWord, words, words.size(), 16).value_or(words.size()));
}

}  // namespace

std::optional<ParsedReminder> parseReminder(const QString& text, int defaultMorningHour,
                                            AppLang lang, const QDateTime& localNow) {
  const local_calendar::DayOffsetMemo dayOffsets;
  const QDateTime now = local_calendar::withFixedOffset(localNow);
  const QString input = withEmDashes(withValidUtf16(ecmaTrimmed(text).toString()));
  if (input.isEmpty()) return std::nullopt;
  std::optional<int> morningHour;
  if (defaultMorningHour >= 0 && defaultMorningHour <= 23) morningHour = defaultMorningHour;

  NormalizedInput normalized{input, {}, std::nullopt};
  if (lang == AppLang::ru || holdsCyrillic(input)) normalized = normalizeRu(input);
  const QList<SpanMatch> spans =
      normalized.presence
          ? findDateAndRelativeSpans(normalized.text, now, normalized.explicitTimeStarts,
                                     *normalized.presence)
          : findDateAndRelativeSpans(normalized.text, now, normalized.explicitTimeStarts);
  if (spans.isEmpty()) return std::nullopt;

  const SpanMatch& first = spans.first();
  const qsizetype removedFrom = startWithLeadingDateWords(normalized.text, first.start);
  QList<RemovalRange> removals{{removedFrom, first.end - removedFrom}};
  Reading reading{first.when, first.hasTime && !first.isExplicit && !first.isExact};
  const bool dayNamed = !first.hasTime || first.isDate || first.isWeekday;
  if (!first.hasTime) {
    reading = dayWithoutTime(first, spans, morningHour, now, removals);
  } else if (!first.isExplicit && !first.isDate && !first.isWeekday && !first.isExact) {
    reading.due = guessBareClock(first.when, now);
  }
  if (!local_calendar::isWellAfter(reading.due, now)) return std::nullopt;
  return ParsedReminder(
      cleanText(cutRanges(normalized.text, std::move(removals))), reading.due,
      reading.hourGuessed ? otherHalfOfDay(reading.due, dayNamed, now) : std::nullopt);
}

QString cleanText(const QString& rawText) {
  const QString text = withValidUtf16(rawText);
  static const EcmaRegex kLeadPunct = ecmaRegex(uR"(^[\s,.:;!—–-]+)");
  static const EcmaRegex kElision = ecmaRegex(uR"(^(?:d|l)['’](?=\p{L}))");
  // Only one of the words can end where a separator follows, or the longer one does: «напомни
  // мне», not «напомни».
  static const EcmaRegex kLeadWord = ecmaRegex(
      patternFrom({u"^(?:", word_tables::alternationLongestFirst(word_tables::titleLeadWords()),
                   uR"()(?=[\s,.:;!]|$))"}));

  QString collapsed(text.size(), Qt::Uninitialized);
  QChar* out = collapsed.data();
  bool inWhiteSpace = false;
  for (const QChar c : text) {
    const bool whiteSpace = isEcmaWhiteSpace(c.unicode());
    if (!whiteSpace)
      *out++ = c;
    else if (!inWhiteSpace)
      *out++ = u' ';
    inWhiteSpace = whiteSpace;
  }
  collapsed.truncate(out - collapsed.constData());

  // The leading patterns are anchored at the start and the tail at the end, so removing a match
  // only narrows a view of the collapsed text.
  QStringView result = ecmaTrimmed(collapsed);
  const auto dropLeading = [&result](const EcmaRegex& re) {
    const RegexMatch match = re.match(result);
    if (match.hasMatch()) result = result.sliced(match.capturedEnd());
  };
  // Looked at before searching: most titles start with neither.
  const auto startsWithPunctuation = [&result] {
    return !result.isEmpty() && isSpaceOrPunctuation(result[0]);
  };
  static const QString kLeadWordLetters = [] {
    QString letters;
    for (const WordValue& entry : word_tables::titleLeadWords()) {
      const QChar first(simplyFolded(entry.word[0].unicode()));
      if (!letters.contains(first)) letters += first;
    }
    return letters;
  }();
  const auto startsWithLeadWordLetter = [&result] {
    return !result.isEmpty() && kLeadWordLetters.contains(QChar(simplyFolded(result[0].unicode())));
  };
  const auto startsWithElision = [&result] {
    return result.size() > 2 && QStringView(u"'’").contains(result[1]);
  };
  for (qsizetype before = -1; before != result.size();) {
    before = result.size();
    if (startsWithPunctuation()) dropLeading(kLeadPunct);
    if (startsWithElision()) dropLeading(kElision);
    if (startsWithLeadWordLetter()) dropLeading(kLeadWord);
    result = ecmaTrimmed(result);
  }
  return ecmaTrimmed(withoutClosingWords(result)).toString();
}

}  // namespace tickvale
