#include "host/data_directory_lock.h"

#include <QDir>

namespace tickvale {

bool DataDirectoryLock::acquire(const QString& directory, QString* why) {
  auto lock =
      std::make_unique<QLockFile>(QDir(directory).filePath(QStringLiteral("tickvale.lock")));
  // Only a dead owner makes a lock stale: a Tickvale runs for weeks.
  lock->setStaleLockTime(0);
  if (lock->tryLock()) {
    _lock = std::move(lock);
    return true;
  }
  qint64 pid = 0;
  QString hostname;
  QString application;
  if (lock->error() == QLockFile::LockFailedError &&
      lock->getLockInfo(&pid, &hostname, &application)) {
    *why = QStringLiteral("another Tickvale (process %1) already uses %2").arg(pid).arg(directory);
  } else {
    *why = QStringLiteral("cannot lock %1").arg(directory);
  }
  return false;
}

}  // namespace tickvale
