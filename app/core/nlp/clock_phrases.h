#pragma once

#include <QList>
#include <QString>

#include "core/nlp/script_presence.h"
#include "core/nlp/time_of_day.h"

namespace tickvale {

// Clock times beyond «в 7», "at 5pm", «à 18h30» and «14:05»: noon and midnight ("at noon", «à
// minuit», «midi et demi»), "7 o'clock", "8 in the evening", hours in words ("at seven", «в семь
// вечера», «à sept heures et demie»), halves and quarters ("quarter past 5", "half past 6",
// «в половине седьмого», «без четверти девять», «à 9h moins le quart»), approximate times
// ("around 9", «часов в 9», «vers 21h»), clock times with a dot where they cannot be a date
// ("6.30pm", «à 18.30») and a French «14h30» on its own. Each is added by addWidening, so it
// replaces a shorter basic reading it covers.
void addClockPhrases(const QString& text, const ScriptPresence& present,
                     QList<TimeComponent>& components);

}  // namespace tickvale
