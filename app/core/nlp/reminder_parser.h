#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

#include "core/i18n/app_lang.h"
#include "core/nlp/parsed_reminder.h"

namespace tickvale {

// Reads a title and a due time from one line of Russian, English or French text. None when no
// date or time is found or the moment is not more than 5 seconds after now. defaultMorningHour
// outside 0..23 counts as unset; lang ru always applies the Russian rewrites.
std::optional<ParsedReminder> parseReminder(const QString& text, int defaultMorningHour,
                                            AppLang lang, const QDateTime& now);

// The title clean-up: collapses white space, drops leading punctuation and filler words
// («remind me to», «напомни мне», «please», «d'») and trailing politeness and punctuation.
QString cleanText(const QString& text);

}  // namespace tickvale
