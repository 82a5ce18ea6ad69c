/*
 * Builds a cheap filter that tells whether a pattern search over a text is worth running. Keywords
 * turns each required word into the hashed trigrams of its ends, and ScriptPresence hashes every
 * trigram of the text in one pass while noting digits and scripts. mayHold then compares the two,
 * so both sides must fold and hash characters identically; a difference between them would skip
 * searches that should match.
 */
#include "core/nlp/script_presence.h"

#include <QChar>

#include <algorithm>

namespace tickvale {

namespace {

bool isPatternLatin(char32_t folded) {
  if (folded >= U'a' && folded <= U'z') return true;
  switch (folded) {
    case U'à':
    case U'â':
    case U'ç':
    case U'é':
    case U'è':
    case U'ê':
    case U'ë':
    case U'î':
    case U'ï':
    case U'ô':
    case U'û':
    case U'ù':
    case U'ü':
    case U'ÿ':
    case U'ñ':
    case U'æ':
    case U'œ':
      return true;
    default:
      return false;
  }
}

bool isPatternCyrillic(char32_t folded) {
  return (folded >= U'а' && folded <= U'я') || folded == U'ё';
}

// The case-insensitive patterns also match the dotted and dotless Turkish i where a pattern has
// "i"; folding alone keeps them apart.
char32_t foldedForPatterns(char32_t codePoint) {
  if (codePoint < 0x80)
    return (codePoint >= U'A' && codePoint <= U'Z') ? codePoint | 0x20 : codePoint;
  // Both sides fold these to "i", so a keyword with "i" is still found in a text typed with either
  // Turkish letter.
  if (codePoint == U'\u0130' || codePoint == U'\u0131') return U'i';
  return QChar::toCaseFolded(codePoint);
}

// Collisions are harmless: two trigrams sharing a bucket can only make mayHold answer true too
// often. The order of the letters matters, since each position has its own multiplier.
size_t trigramOf(char32_t a, char32_t b, char32_t c) {
  const uint64_t mixed =
      (uint64_t(a) * 0x9E3779B1u) ^ (uint64_t(b) * 0x85EBCA77u) ^ (uint64_t(c) * 0xC2B2AE3Du);
  return size_t((mixed ^ (mixed >> 17)) % text_trigrams::kCount);
}

// A keyword written with pattern syntax (a class, a group, an escape) is not a plain word.
bool isPlainWord(QStringView word) {
  constexpr QStringView kSyntax = u"\\[](){}?*+|.^$";
  return std::none_of(word.begin(), word.end(), [&](QChar c) { return kSyntax.contains(c); });
}

}  // namespace

Keywords::Keywords(std::initializer_list<QStringView> words) {
  for (QStringView word : words) add(word);
}

Keywords::Keywords(std::initializer_list<std::span<const WordValue>> tables) {
  for (std::span<const WordValue> table : tables) {
    for (const WordValue& entry : table) add(entry.word);
  }
}

Keywords::Keywords(std::span<const WordAlias> table) {
  for (const WordAlias& entry : table) add(entry.word);
}

// Only three letters in a row count: white space in a phrase matches any white space.
void Keywords::add(QStringView word) {
  std::vector<uint16_t> buckets;
  if (isPlainWord(word)) {
    for (qsizetype i = 0; i + 2 < word.size(); ++i) {
      if (word[i].isLetter() && word[i + 1].isLetter() && word[i + 2].isLetter()) {
        buckets.push_back(uint16_t(trigramOf(foldedForPatterns(word[i].unicode()),
                                             foldedForPatterns(word[i + 1].unicode()),
                                             foldedForPatterns(word[i + 2].unicode()))));
      }
    }
  }
  // A single word without a usable trigram, such as one of two letters, turns the filter off for
  // the whole set, because its absence could not be proved.
  if (buckets.empty()) {
    _anyText = true;
    return;
  }
  // «через» gives чер, ере and рез, of which чер and рез are kept; «час» has one trigram, stored
  // as both ends.
  const Ends ends{buckets.front(), buckets.back()};
  if (std::find(_words.begin(), _words.end(), ends) == _words.end()) _words.push_back(ends);
}

ScriptPresence::ScriptPresence(QStringView text) {
  char32_t previous[2] = {0, 0};
  for (qsizetype i = 0; i < text.size(); ++i) {
    const char16_t unit = text[i].unicode();
    char32_t codePoint = unit;
    if (QChar::isHighSurrogate(unit) && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
      codePoint = QChar::surrogateToUcs4(unit, text[++i].unicode());
    }
    const char32_t folded = foldedForPatterns(codePoint);
    if (folded < 0x80) {
      _digit = _digit || (folded >= U'0' && folded <= U'9');
      _latin = _latin || (folded >= U'a' && folded <= U'z');
    } else {
      _latin = _latin || isPatternLatin(folded);
      _cyrillic = _cyrillic || isPatternCyrillic(folded);
    }
    // Nothing is recorded until two characters have been read, so a text shorter than three sets
    // no bucket.
    if (previous[0] != 0) _trigrams.set(trigramOf(previous[0], previous[1], folded));
    previous[0] = previous[1];
    previous[1] = folded;
  }
}

// The two ends are tested independently, so they may come from different words of the text.
bool ScriptPresence::mayHold(const Keywords& keywords) const {
  return keywords.anyText() || std::any_of(keywords.words().begin(), keywords.words().end(),
                                           [this](const Keywords::Ends& word) {
                                             return _trigrams[word.first] && _trigrams[word.last];
                                           });
}

}  // namespace tickvale
