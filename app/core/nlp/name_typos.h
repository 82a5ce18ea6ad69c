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
// day number beside the month, a preposition before the weekday.
void findMisspelledNames(const QString& text, const ScriptPresence& present, const QDateTime& now,
                         SpanCandidates& candidates);

// The value of the only name (of six letters or more) one edit away from the word; none when no
// name or names of different values are that close. Short names are left out: too many
// ordinary words lie one letter from "march", «марта» or "sunday"'s shorter cousins.
std::optional<int> closestName(std::initializer_list<std::span<const WordValue>> tables,
                               QStringView word);

}  // namespace tickvale
