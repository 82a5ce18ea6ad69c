#include "core/nlp/script_presence.h"

#include <QChar>

#include <algorithm>
#include <bit>

#include "core/nlp/ecma_syntax.h"

namespace tickvale {

namespace {

// The case-insensitive patterns also match the dotted and dotless Turkish i where a pattern has
// "i"; folding alone keeps them apart.
char32_t foldedForPatterns(char32_t codePoint) {
  if (codePoint == U'\u0130' || codePoint == U'\u0131') return U'i';
  if (codePoint < 0x10000) return simplyFolded(char16_t(codePoint));
  return QChar::toCaseFolded(codePoint);
}

// Outside Unicode: marks the buckets of two characters apart from those of three.
constexpr char32_t kPairMark = 0x1FFFFF;
// What every run of ECMAScript white space folds to.
constexpr char32_t kSpace = U' ';

// Code points take 21 bits: three of them make one 63-bit key, spread by one multiplication.
size_t ngramOf(char32_t a, char32_t b, char32_t c) {
  const uint64_t key = (uint64_t(a) << 42) | (uint64_t(b) << 21) | uint64_t(c);
  constexpr int kBucketBits = std::countr_zero(text_ngrams::kCount);
  return size_t((key * 0x9E3779B97F4A7C15u) >> (64 - kBucketBits));
}

size_t pairOf(char32_t a, char32_t b) { return ngramOf(kPairMark, a, b); }

// A keyword written with pattern syntax (a class, a group, an escape) is not a plain word.
bool isPlainWord(QStringView word) {
  constexpr QStringView kSyntax = u"\\[](){}?*+|.^$";
  return std::none_of(word.begin(), word.end(), [&](QChar c) { return kSyntax.contains(c); });
}

}  // namespace

Keywords::Keywords(std::initializer_list<QStringView> words) {
  for (QStringView word : words) add(word);
  dropImpliedWords();
}

Keywords::Keywords(std::initializer_list<std::span<const WordValue>> tables) {
  for (std::span<const WordValue> table : tables) {
    for (const WordValue& entry : table) add(entry.word);
  }
  dropImpliedWords();
}

Keywords::Keywords(std::span<const WordAlias> table) {
  for (const WordAlias& entry : table) add(entry.word);
  dropImpliedWords();
}

// A text holding a word holds both its buckets, so a word whose buckets include both of another
// word's needs no look of its own: «января» passes only where «янв» does. Of two words with the
// same buckets the first stays.
void Keywords::dropImpliedWords() {
  const auto coveredBy = [](const Ends& word, const Ends& other) {
    return (other.first == word.first || other.first == word.last) &&
           (other.last == word.first || other.last == word.last);
  };
  std::vector<Ends> kept;
  for (size_t i = 0; i < _words.size(); ++i) {
    bool covered = false;
    for (size_t j = 0; j < _words.size() && !covered; ++j) {
      covered =
          j != i && coveredBy(_words[i], _words[j]) && (j < i || !coveredBy(_words[j], _words[i]));
    }
    if (!covered) kept.push_back(_words[i]);
  }
  _words = std::move(kept);
}

// Only letters in a row count, and a space at the end: white space inside a phrase matches any
// white space, or none, depending on the pattern.
void Keywords::add(QStringView word) {
  const bool spaceAfter = word.endsWith(u' ');
  const QStringView letters = spaceAfter ? word.chopped(1) : word;
  const auto folded = [&](qsizetype i) { return foldedForPatterns(letters[i].unicode()); };
  const auto isLetter = [&](qsizetype i) { return i >= 0 && letters[i].isLetter(); };
  std::vector<uint16_t> buckets;
  if (isPlainWord(letters)) {
    for (qsizetype i = 0; i + 2 < letters.size(); ++i) {
      if (isLetter(i) && isLetter(i + 1) && isLetter(i + 2)) {
        buckets.push_back(uint16_t(ngramOf(folded(i), folded(i + 1), folded(i + 2))));
      }
    }
    const qsizetype last = letters.size() - 1;
    if (letters.size() == 2 && isLetter(0) && isLetter(1)) {
      buckets.push_back(uint16_t(pairOf(folded(0), folded(1))));
    }
    if (spaceAfter && isLetter(last - 1) && isLetter(last)) {
      buckets.push_back(uint16_t(ngramOf(folded(last - 1), folded(last), kSpace)));
    } else if (spaceAfter && isLetter(last)) {
      buckets.push_back(uint16_t(pairOf(folded(last), kSpace)));
    }
  }
  if (buckets.empty()) {
    _anyText = true;
    return;
  }
  const Ends ends{buckets.front(), buckets.back()};
  if (std::find(_words.begin(), _words.end(), ends) == _words.end()) _words.push_back(ends);
}

// Each code point of the text, whole when written as a surrogate pair.
template <typename Visit>
void forEachCodePoint(QStringView text, Visit visit) {
  for (qsizetype i = 0; i < text.size(); ++i) {
    const char16_t unit = text[i].unicode();
    if (QChar::isHighSurrogate(unit) && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
      visit(QChar::surrogateToUcs4(unit, text[++i].unicode()));
    } else {
      visit(char32_t(unit));
    }
  }
}

ScriptPresence::ScriptPresence(QStringView text) {
  // Kept in locals while the loop runs: stores to the members could alias the bit set.
  bool digit = false;
  bool latin = false;
  bool cyrillic = false;
  char32_t secondLast = 0;
  char32_t last = 0;
  for (qsizetype i = 0; i < text.size(); ++i) {
    const char16_t unit = text[i].unicode();
    char32_t folded = 0;
    if (unit < 0x80) {
      // Most of every line: folded and sorted without a look-up.
      const bool whiteSpace = unit == u' ' || (unit >= 0x09 && unit <= 0x0d);
      if (whiteSpace && last == kSpace) continue;
      folded = whiteSpace ? kSpace : simplyFolded(unit);
      digit |= folded >= U'0' && folded <= U'9';
      latin |= folded >= U'a' && folded <= U'z';
    } else {
      char32_t codePoint = unit;
      if (QChar::isHighSurrogate(unit) && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
        codePoint = QChar::surrogateToUcs4(unit, text[++i].unicode());
      }
      const bool whiteSpace = codePoint < 0x10000 && isEcmaWhiteSpace(char16_t(codePoint));
      if (whiteSpace && last == kSpace) continue;
      folded = whiteSpace ? kSpace : foldedForPatterns(codePoint);
      latin |= isPatternLatin(folded);
      cyrillic |= isPatternCyrillic(folded);
    }
    if (secondLast != 0) _ngrams[ngramOf(secondLast, last, folded)] = true;
    if (last != 0) _ngrams[pairOf(last, folded)] = true;
    secondLast = last;
    last = folded;
  }
  _digit = digit;
  _latin = latin;
  _cyrillic = cyrillic;
}

bool ScriptPresence::mayHold(const Keywords& keywords) const {
  if (keywords.anyText()) return true;
  // Both bits read without a branch between them: the first is rarely set, and a branch on it
  // costs more than the second read.
  bool held = false;
  for (const Keywords::Ends& word : keywords.words())
    held |= _ngrams[word.first] & _ngrams[word.last];
  return held;
}

bool holdsCyrillic(QStringView text) {
  bool found = false;
  forEachCodePoint(text, [&](char32_t codePoint) {
    found = found || (codePoint >= 0x80 && isPatternCyrillic(foldedForPatterns(codePoint)));
  });
  return found;
}

}  // namespace tickvale
