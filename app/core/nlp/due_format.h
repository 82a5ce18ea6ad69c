#pragma once

#include <QDateTime>
#include <QString>

#include <chrono>

#include "core/i18n/app_lang.h"
#include "core/nlp/formatted_when.h"

namespace tickvale {

FormattedWhen formatWhen(const QDateTime& due, AppLang lang, const QDateTime& now);

// «через 5 мин» / «in 1 h 30 m» / «dans 2 j»; a negative duration is overdue.
QString formatRelative(std::chrono::milliseconds duration, AppLang lang);

}  // namespace tickvale
