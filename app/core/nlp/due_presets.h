#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

#include "core/i18n/app_lang.h"

namespace tickvale {

// The due time of a reschedule preset: "10m", "15m", "1h", "evening", "tomorrow"/"tom"/"tom9";
// none for any other code.
std::optional<QDateTime> presetDue(const QString& code, int defaultMorningHour, int eveningHour,
                                   const QDateTime& now);

// The due time parseReminder reads from the text, for the reschedule dialog.
std::optional<QDateTime> parseWhen(const QString& text, int defaultMorningHour, AppLang lang,
                                   const QDateTime& now);

}  // namespace tickvale
