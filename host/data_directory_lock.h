#pragma once

#include <QLockFile>
#include <QString>

#include <memory>

namespace tickvale {

// The lock a running Tickvale holds on its data directory: the second guard against two
// schedulers on one database when the session bus cannot tell that one already runs.
class DataDirectoryLock {
 public:
  // Locks directory/tickvale.lock. A lock left by a process that no longer runs is taken over.
  // On failure, why says what stands in the way, for the user.
  bool acquire(const QString& directory, QString* why);

 private:
  std::unique_ptr<QLockFile> _lock;
};

}  // namespace tickvale
