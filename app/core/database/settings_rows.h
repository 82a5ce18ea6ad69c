#pragma once

#include <QString>

#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "core/i18n/app_lang.h"
#include "core/models/app_settings.h"

namespace tickvale {

// Sync addresses of old builds, which talked to a server on this machine. Files still holding
// one of them are moved to the default server.
inline constexpr QLatin1String kLegacyLoopbackSyncUrl{"http://127.0.0.1:3099"};
inline constexpr QLatin1String kLegacyLocalhostSyncUrl{"http://localhost:3099"};

using SettingsRow = std::pair<QString, QString>;

// Builds the record from the key/value rows of the settings table. Values that do not parse
// fall back to the defaults; unknown keys are ignored. A missing or unknown language gives
// fallbackLang, else ru.
AppSettings settingsFromRows(const std::map<QString, QString>& rows,
                             std::optional<AppLang> fallbackLang);

// The eighteen rows that store the record, in their fixed order.
std::vector<SettingsRow> settingsToRows(const AppSettings& settings);

}  // namespace tickvale
