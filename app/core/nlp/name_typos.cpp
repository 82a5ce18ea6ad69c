#include "core/nlp/name_typos.h"

#include <array>

#include "core/nlp/date_resolution.h"
#include "core/nlp/span_building.h"

namespace tickvale {

namespace {

constexpr qsizetype kShortestName = NameIndex::kShortestName;
constexpr qsizetype kLongestName = NameIndex::kLongestName;

// One substitution (when allowed), insertion, deletion or swap of neighbours turns a into b
// (both folded).
bool oneEditApart(QStringView a, QStringView b, Typos typos) {
  if (a == b || qAbs(a.size() - b.size()) > 1) return false;
  qsizetype i = 0;
  while (i < a.size() && i < b.size() && a[i] == b[i]) ++i;
  const auto sameFrom = [](QStringView x, QStringView y) { return x == y; };
  const QStringView restA = a.sliced(i);
  const QStringView restB = b.sliced(i);
  if (a.size() == b.size()) {
    if (typos == Typos::anyLetter && sameFrom(restA.sliced(1), restB.sliced(1))) return true;
    return restA.size() >= 2 && restA[0] == restB[1] && restA[1] == restB[0] &&
           sameFrom(restA.sliced(2), restB.sliced(2));
  }
  return a.size() > b.size() ? sameFrom(restA.sliced(1), restB) : sameFrom(restA, restB.sliced(1));
}

}  // namespace

NameIndex::NameIndex(std::initializer_list<std::span<const WordValue>> tables) {
  for (std::span<const WordValue> table : tables) {
    for (const WordValue& entry : table) {
      if (entry.word.size() >= kShortestName && entry.word.size() <= kLongestName) {
        _byLength[entry.word.size()].push_back(entry);
      }
    }
  }
}

std::span<const WordValue> NameIndex::ofLength(qsizetype length) const {
  if (length < 0 || length > kLongestName) return {};
  return _byLength[length];
}

std::optional<int> closestName(const NameIndex& names, QStringView word, Typos typos) {
  if (word.size() < kShortestName - 1 || word.size() > kLongestName + 1) return std::nullopt;
  // Folded on the stack: the words are short, and most are no name.
  std::array<char16_t, kLongestName + 1> buffer;
  for (qsizetype i = 0; i < word.size(); ++i) buffer[i] = simplyFolded(word[i].unicode());
  const QStringView folded(buffer.data(), word.size());
  std::optional<int> found;
  for (qsizetype length = folded.size() - 1; length <= folded.size() + 1; ++length) {
    for (const WordValue& entry : names.ofLength(length)) {
      // The tables are written in lower case, which is their folded form.
      const QStringView name = entry.word;
      // One edit leaves the first letter or the last one where it was.
      if (name.front() != folded.front() && name.back() != folded.back()) continue;
      if (name == folded) return std::nullopt;
      if (!oneEditApart(folded, name, typos)) continue;
      if (found && *found != entry.value) return std::nullopt;
      found = entry.value;
    }
  }
  return found;
}

namespace {

const NameIndex& monthNames() {
  static const NameIndex kNames{word_tables::ruMonths(), word_tables::enMonths(),
                                word_tables::frMonths()};
  return kNames;
}

const NameIndex& weekdayNames() {
  static const NameIndex kNames{word_tables::ruWeekdays(), word_tables::enWeekdays(),
                                word_tables::frWeekdays()};
  return kNames;
}

// Whether a number follows a word of five letters or more, with white space and perhaps a dot
// between: what a month name written before its day needs.
bool numberAfterLongWord(QStringView text) {
  for (qsizetype digit = 1; digit < text.size(); ++digit) {
    if (text[digit] < u'0' || text[digit] > u'9' || !isEcmaWhiteSpace(text[digit - 1].unicode()))
      continue;
    qsizetype end = digit - 1;
    while (end > 0 && isEcmaWhiteSpace(text[end - 1].unicode())) --end;
    if (end > 0 && text[end - 1] == u'.') --end;
    qsizetype start = end;
    while (start > 0 && end - start < 5 && isPatternLetter(text[start - 1])) --start;
    if (end - start == 5) return true;
  }
  return false;
}

void findMisspelledMonths(const QString& text, const QDateTime& now, SpanCandidates& candidates) {
  // Day first («5 декабя», "3rd of Febuary") with the name in group 2, or name first ("Decmber
  // 28") with the day in group 4; the year is group 3 or 5.
  constexpr QStringView kDayFirst =
      uR"((?<![а-яёa-zàâçéèêëîïôûùüÿñæœ\d])(\d{1,2})(?:st|nd|rd|th|er|-?го)?\s+(?:of\s+)?([а-яёa-zàâçéèêëîïôûùüÿñæœ]{5,})(?:\s+(\d{4}))?(?![а-яёa-zàâçéèêëîïôûùüÿñæœ\d]))";
  constexpr QStringView kNameFirst =
      uR"((?<![а-яёa-zàâçéèêëîïôûùüÿñæœ\d])([а-яёa-zàâçéèêëîïôûùüÿñæœ]{5,})\.?\s+(\d{1,2})(?:st|nd|rd|th)?(?:,?\s+(\d{4}))?(?![а-яёa-zàâçéèêëîïôûùüÿñæœ\d]))";
  static const EcmaRegex kDayFirstOnly = ecmaRegex(kDayFirst);
  static const EcmaRegex kEither = ecmaRegex(patternFrom({kDayFirst, u"|", kNameFirst}));
  // The name-first reading starts at every word: skipped where no number follows a long word.
  const EcmaRegex& re = numberAfterLongWord(text) ? kEither : kDayFirstOnly;
  for (auto it = re.globalMatch(text); it.hasNext();) {
    const RegexMatch match = it.next();
    const bool dayFirst = match.capturedLength(1) > 0;
    const std::optional<int> month =
        closestName(monthNames(), match.capturedView(dayFirst ? 2 : 4));
    const int day = match.capturedView(dayFirst ? 1 : 5).toInt();
    const QStringView yearText = match.capturedView(dayFirst ? 3 : 6);
    if (!month || day < 1 || day > 31) continue;
    std::optional<int> year;
    if (!yearText.isEmpty()) year = yearText.toInt();
    candidates.addCandidate(dateSpan(match, resolveMonthDay(*month, day, year, now)));
  }
}

// Where the line's first word starts and ends, after leading white space and punctuation: five
// letters or more, with no digit, apostrophe or hyphen glued after it.
std::optional<std::pair<qsizetype, qsizetype>> firstWord(QStringView text) {
  qsizetype start = 0;
  while (start < text.size() && isSpaceOrPunctuation(text[start])) ++start;
  qsizetype end = start;
  while (end < text.size() && isPatternLetter(text[end])) ++end;
  const bool glued = end < text.size() && QStringView(u"0123456789'’-").contains(text[end]);
  if (end - start < 5 || glued) return std::nullopt;
  return std::pair(start, end);
}

// Where the word that ends at `end` starts: five to one more than the longest name's letters,
// standing on its own (no letter, digit, apostrophe or hyphen glued before it).
std::optional<qsizetype> lastWordStart(QStringView text, qsizetype end) {
  qsizetype start = end;
  while (start > 0 && end - start <= kLongestName + 1 && isPatternLetter(text[start - 1])) --start;
  const qsizetype letters = end - start;
  if (letters < 5 || letters > kLongestName + 1) return std::nullopt;
  if (start > 0 &&
      (text[start - 1].isLetterOrNumber() || QStringView(u"'’-").contains(text[start - 1]))) {
    return std::nullopt;
  }
  return start;
}

// A misspelled weekday alone at the start or the end of the line ("Thrusday call mom", « marché
// samdi »). Without a preposition to vouch for it, a wrong letter is too often another word
// ("sundry"): only a letter missing, added or swapped counts.
void findMisspelledWeekdaysAtLineEdges(const QString& text, const QDateTime& now,
                                       SpanCandidates& candidates) {
  // The first word after leading punctuation, and a word that ends the line once its closing
  // punctuation is set aside.
  const auto addIfWeekday = [&](qsizetype start, qsizetype end) {
    const std::optional<int> weekday = closestName(
        weekdayNames(), QStringView(text).sliced(start, end - start), Typos::missingExtraOrSwapped);
    if (!weekday) return;
    SpanMatch span = stretched(text, start, end, resolveWeekday(*weekday, std::nullopt, now));
    span.isWeekday = true;
    candidates.addCandidate(std::move(span));
  };
  const std::optional<std::pair<qsizetype, qsizetype>> first = firstWord(text);
  if (first) addIfWeekday(first->first, first->second);
  const qsizetype end = withoutClosingPunctuation(text).size();
  const std::optional<qsizetype> last = lastWordStart(text, end);
  if (last && (!first || *last > first->first)) addIfWeekday(*last, end);
}

void findMisspelledWeekdays(const QString& text, const QDateTime& now, SpanCandidates& candidates) {
  static const EcmaRegex kWeekday = ecmaRegex(
      uR"((?<![а-яёa-zàâçéèêëîïôûùüÿñæœ\d])(?:on|next|this|by|в|во|до|le|ce)\s+([а-яёa-zàâçéèêëîïôûùüÿñæœ]{5,})(?![а-яёa-zàâçéèêëîïôûùüÿñæœ\d]))");
  for (auto it = kWeekday.globalMatch(text); it.hasNext();) {
    const RegexMatch match = it.next();
    const std::optional<int> weekday = closestName(weekdayNames(), match.capturedView(1));
    if (!weekday) continue;
    SpanMatch span = spanOf(match, resolveWeekday(*weekday, std::nullopt, now));
    span.isWeekday = true;
    candidates.addCandidate(std::move(span));
  }
}

}  // namespace

void findMisspelledNames(const QString& text, const ScriptPresence& present, const QDateTime& now,
                         SpanCandidates& candidates) {
  if (present.digit()) findMisspelledMonths(text, now, candidates);
  static const Keywords kLeads{u"on ", u"next ", u"this ", u"by ", u"в ",
                               u"во ", u"до ",   u"le ",   u"ce "};
  if (present.mayHold(kLeads)) findMisspelledWeekdays(text, now, candidates);
  findMisspelledWeekdaysAtLineEdges(text, now, candidates);
}

}  // namespace tickvale
