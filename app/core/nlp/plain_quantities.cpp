/*
 * Tells counts, decimals and versions from times and dates by the text around a number. The word
 * tests take the offset where the number ends and look only forward from there; isDecimalOrVersion
 * adds what stands before it and how the date is written. Each pattern is a function-local static,
 * built on the first call.
 */
#include "core/nlp/plain_quantities.h"

#include "core/nlp/word_tables.h"

namespace tickvale::plain_quantities {

namespace {

// Relies on the pattern opening with \G, which pins the match to `at`; without it a word further
// along would count.
bool anchoredAt(const EcmaRegex& re, QStringView text, qsizetype at) {
  return re.match(text, at).hasMatch();
}

}  // namespace

bool unitFollows(QStringView text, qsizetype end) {
  static const EcmaRegex re = ecmaRegex(patternFrom(
      {uR"(\G\s*(?:)", word_tables::alternationLongestFirst(word_tables::quantityUnits()),
       uR"()(?![а-яёa-zàâçéèêëîïôûùüÿñæœ]))"}));
  return anchoredAt(re, text, end);
}

bool countFollows(QStringView text, qsizetype end) {
  static const EcmaRegex re =
      ecmaRegex(patternFrom({uR"(\G\s*(?:)",
                             word_tables::alternationLongestFirst(
                                 {word_tables::quantityUnits(), word_tables::durationUnits()}),
                             uR"()(?![а-яёa-zàâçéèêëîïôûùüÿñæœ]))"}));
  return anchoredAt(re, text, end);
}

bool russianCountedNounFollows(QStringView text, qsizetype end) {
  // Judges by the word's last letters alone: «ряда» passes on its «а», «позвонить» fails.
  static const EcmaRegex re = ecmaRegex(uR"(\G\s+[а-яё]*(?:а|я|и|ы|ов|ев|ей)(?![а-яё]))");
  return anchoredAt(re, text, end);
}

bool englishNounFollows(QStringView text, qsizetype end) {
  static const EcmaRegex re = ecmaRegex(patternFrom(
      {uR"(\G\s+(?!(?:)", word_tables::alternationLongestFirst(word_tables::enWordsAfterClock()),
       uR"()(?![a-z]))[a-z])"}));
  return anchoredAt(re, text, end);
}

bool isDecimalOrVersion(QStringView text, const RegexMatch& date) {
  static const EcmaRegex kVersionBefore = ecmaRegex(patternFrom(
      {uR"((?:^|[^[а-яёa-zàâçéèêëîïôûùüÿñæœ]])(?:)",
       word_tables::alternationLongestFirst(word_tables::versionWords()), uR"()\s*$)"}));
  static const EcmaRegex kGluedAfter = ecmaRegex(uR"(\G[а-яёa-zàâçéèêëîïôûùüÿñæœ%°])");
  const qsizetype start = date.capturedStart();
  const bool gluedToLetter = start > 0 && text[start - 1].isLetter();
  // "3.2" has a one-character group 2 and an empty group 3, so it counts; "2.5.2024" has a year
  // and does not.
  const bool oneDigitMonth = date.capturedLength(2) == 1 && date.capturedLength(3) == 0;
  // The text is cut at the number's start so that the pattern's $ falls right before it.
  return gluedToLetter || oneDigitMonth || kVersionBefore.match(text.first(start)).hasMatch() ||
         anchoredAt(kGluedAfter, text, date.capturedEnd()) || unitFollows(text, date.capturedEnd());
}

}  // namespace tickvale::plain_quantities
