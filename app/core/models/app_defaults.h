#pragma once

#include <QString>

namespace tickvale {

// Where a fresh installation syncs to, until the user enters another server.
inline constexpr QLatin1String kDefaultSyncServerUrl{"https://sync.tickvale.app/sync"};

// The speech-to-text service the settings point at until the user changes them.
inline constexpr QLatin1String kDefaultSttBaseUrl{"https://api.openai.com/v1"};
inline constexpr QLatin1String kDefaultSttModel{"whisper-1"};

}  // namespace tickvale
