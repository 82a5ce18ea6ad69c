#pragma once

#include <QList>
#include <QString>
#include <QStringView>

#include <optional>

#include "core/nlp/ecma_syntax.h"
#include "core/nlp/script_presence.h"

namespace tickvale {

// One clock time found in the text. Offsets are UTF-16 positions.
struct TimeComponent {
  qsizetype start = 0;
  qsizetype end = 0;
  QString text;
  int hour = 0;
  int minute = 0;
  // The hour needs no am/pm guess.
  bool isExplicit = false;
};

// Start offsets of clock times whose hour the Russian rewrite already resolved; kept sorted.
using ExplicitTimeStarts = QList<qsizetype>;

// Every clock time in the text, no two overlapping, sorted by start: the Russian «в …», the
// English «at …»/«… pm», the French «à …», then bare «HH:MM». The text is valid UTF-16
// (withValidUtf16) and present describes it.
QList<TimeComponent> extractTimeComponents(const QString& text, const ScriptPresence& present,
                                           const ExplicitTimeStarts& explicitTimeStarts);

// Appends the component unless it overlaps one already in the list; the earlier one wins.
void addIfClear(QList<TimeComponent>& components, TimeComponent component);

// Appends the component in place of the ones it overlaps when it covers each of them and is
// longer («at 6.30pm» over «at 6»); otherwise, if it overlaps any, drops it.
void addWidening(QList<TimeComponent>& components, TimeComponent component);

bool isValidClock(int hour, int minute);
TimeComponent componentOf(const RegexMatch& match, int hour, int minute, bool isExplicit);

struct ReadHour {
  int hour;
  bool isExplicit;
};

// The hour after an English am/pm ("a.m." too) and a phrase such as "in the evening"; explicit
// with either, or when the hour is 0 or 13 and above.
ReadHour readEnglishHour(int hour, QStringView meridiem, QStringView phrase);

// The hour after a French phrase («du soir», «de l'après-midi», «du matin»); explicit with one,
// or when the hour is 0 or 13 and above.
ReadHour readFrenchHour(int hour, QStringView phrase);

// The hour after a Russian meridiem word («дня», «вечера», «утра», «ночи»; empty for none).
int applyRuMeridiem(int hour, QStringView word);

// The fixed hour of a part-of-day phrase («утром» 6, «noon» 12, «après-midi» 15, «le soir» 20,
// «minuit» 0), or none when the whole phrase is not one of them.
std::optional<int> partOfDayHour(QStringView phrase);

}  // namespace tickvale
