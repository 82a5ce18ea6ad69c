#pragma once

#include <QDateTime>
#include <QString>

#include "core/nlp/script_presence.h"
#include "core/nlp/span_candidates.h"

namespace tickvale {

// Durations beyond «через 5 минут» / "in 2 hours" / «dans 3 jours»: compact and compound ones
// ("in 1h", "in 2h30", «через 1ч 30м», «через 2 часа 30 минут»), halves and quarters ("an hour
// and a half", «dans une heure et demie», «через два с половиной часа», «dans un quart
// d'heure»), decimals ("in 1.5 hours"), years, colloquial amounts ("a couple of days", «через
// пару дней», «quinze jours», «через сутки») and "N days from now".
void findDurations(const QString& text, const ScriptPresence& present, const QDateTime& now,
                   SpanCandidates& candidates);

}  // namespace tickvale
