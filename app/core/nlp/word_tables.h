#pragma once

#include <QString>
#include <QStringView>

#include <optional>
#include <span>

namespace tickvale {

// One key of a word table (number words, month names, weekday names) and what it stands for.
struct WordValue {
  QStringView word;
  int value;
};

namespace word_tables {

std::span<const WordValue> ruNumbers();
std::span<const WordValue> enNumbers();
std::span<const WordValue> frNumbers();

std::span<const WordValue> ruMonths();
std::span<const WordValue> enMonths();
std::span<const WordValue> frMonths();

// Monday = 1 ... Sunday = 7.
std::span<const WordValue> ruWeekdays();
std::span<const WordValue> enWeekdays();
std::span<const WordValue> frWeekdays();

// The value of the key equal to the text ignoring case. Case folding rather than lowercasing:
// a letter such as U+017F (long s), which the case-insensitive patterns accept as "s", still
// finds its key.
std::optional<int> lookup(std::span<const WordValue> table, QStringView text);

// The keys, longest first, joined with "|" for a pattern's alternation.
QString alternationLongestFirst(std::span<const WordValue> table);

}  // namespace word_tables

}  // namespace tickvale
