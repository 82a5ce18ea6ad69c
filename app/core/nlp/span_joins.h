#pragma once

#include <QDateTime>
#include <QString>

#include "core/nlp/span_candidates.h"

namespace tickvale {

// Joins neighbouring candidates that name one moment together, once clock times are attached:
// - a clock time or part of day right before a day ("at 10am tomorrow", «à 7h demain», «в 7
//   утра завтра») is that day at that time;
// - a weekday right before a date ("Friday, March 5 at 6pm", "Monday the 21st", «в понедельник
//   21-го», «lundi 21») is the date: the written date wins.
// A bare Russian «в N» before a day word keeps its own reading («в 7 завтра» is 19:00 today, the
// day word staying in the title), as it always has.
void joinAdjacentSpans(const QString& text, const QDateTime& now, SpanCandidates& candidates);

}  // namespace tickvale
