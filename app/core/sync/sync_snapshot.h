#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

namespace tickvale {

enum class SyncPhase { disabled, syncing, synced, error };

// What the sync engine last published. A value: a new snapshot replaces the old one.
struct SyncSnapshot {
  SyncPhase phase = SyncPhase::disabled;
  // End of the last successful cycle, in local time.
  std::optional<QDateTime> lastSyncAt{};
  // The failed cycle's error text; only with phase error.
  std::optional<QString> error{};

  bool operator==(const SyncSnapshot&) const = default;
};

}  // namespace tickvale
