#pragma once

#include <QDateTime>
#include <QString>
#include <QStringView>

#include <optional>
#include <span>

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
std::optional<int> closestName(std::initializer_list<std::span<const WordValue>> tables,
                               QStringView word, Typos typos = Typos::anyLetter);

}  // namespace tickvale
