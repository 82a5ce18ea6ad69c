#pragma once

#include <QDateTime>
#include <QString>
#include <QStringView>

#include <array>
#include <optional>
#include <span>
#include <vector>

#include "core/nlp/script_presence.h"
#include "core/nlp/span_candidates.h"
#include "core/nlp/word_tables.h"

namespace tickvale {

// Month and weekday names typed with one letter wrong, missing, extra or two letters swapped
// ("Decmber 28", «5 декабя», "on Wendesday", «в пятницк»), where they stand as a date would: a
// day number beside the month, a preposition before the weekday or the line's start or end.
void findMisspelledNames(const QString& text, const ScriptPresence& present, const QDateTime& now,
                         SpanCandidates& candidates);

// The value of the only name (of six letters or more) one edit away from the word; none when no
// name or names of different values are that close. Short names are left out: too many
// ordinary words lie one letter from "march", «марта» or "sunday"'s shorter cousins.
enum class Typos {
  anyLetter,
  // A letter missing, added or swapped with its neighbour; never one letter for another.
  missingExtraOrSwapped,
};
// The names of some tables by length, so that a word is compared only with names one letter
// longer or shorter at most.
class NameIndex {
 public:
  static constexpr qsizetype kShortestName = 6;
  static constexpr qsizetype kLongestName = 11;  // «воскресенье»

  NameIndex(std::initializer_list<std::span<const WordValue>> tables);
  std::span<const WordValue> ofLength(qsizetype length) const;

 private:
  std::array<std::vector<WordValue>, kLongestName + 1> _byLength;
};
std::optional<int> closestName(const NameIndex& names, QStringView word,
                               Typos typos = Typos::anyLetter);

}  // namespace tickvale
