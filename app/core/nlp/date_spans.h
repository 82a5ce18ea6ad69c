#pragma once

#include <QDateTime>
#include <QList>
#include <QString>

#include "core/nlp/script_presence.h"
#include "core/nlp/span_match.h"
#include "core/nlp/time_of_day.h"

namespace tickvale {

// Every phrase in the text that names a moment (exact offsets, day words, days of a month,
// numeric dates, weekdays, parts of the day) in Russian, English and French, with the clock
// times that follow them attached; sorted by start.
QList<SpanMatch> findDateAndRelativeSpans(const QString& text, const QDateTime& now,
                                          const ExplicitTimeStarts& explicitTimeStarts);
// The same, for a text whose presence has been read already.
QList<SpanMatch> findDateAndRelativeSpans(const QString& text, const QDateTime& now,
                                          const ExplicitTimeStarts& explicitTimeStarts,
                                          const ScriptPresence& present);

}  // namespace tickvale
