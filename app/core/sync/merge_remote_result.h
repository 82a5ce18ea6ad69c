#pragma once

#include <QtGlobal>

#include <vector>

namespace tickvale {

// What merging the server's reminders did to the store.
struct MergeRemoteResult {
  // Received reminders written to the store, inserted or updated.
  int applied = 0;
  // Local ids of updated reminders whose delivered notification is stale now.
  std::vector<qint64> dismissIds;

  bool operator==(const MergeRemoteResult&) const = default;
};

}  // namespace tickvale
