#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

#include "core/nlp/script_presence.h"
#include "core/nlp/span_candidates.h"

namespace tickvale {

// Calendar phrasings beyond the basic passes: a period ahead ("next week", «в следующем
// месяце», «l'année prochaine»), the weekend, ISO dates ("2027-01-10", "2027-01-10T14:30"),
// slash dates ("on 12/20" month first, «le 20/12» day first), ordinals with a month («1-го
// марта», "the 3rd of March") and a day of the month alone ("on the 1st", «25-го», «le 15»).
void findCalendarPhrases(const QString& text, const ScriptPresence& present, const QDateTime& now,
                         SpanCandidates& candidates);

// 12:00 on the next day with that number, today included; months too short for it are skipped.
// With a weekday, the first such day within a year that falls on it ("Friday the 13th"), else
// the next one.
QDateTime nextDayOfMonth(int day, std::optional<int> weekday, const QDateTime& now);

}  // namespace tickvale
