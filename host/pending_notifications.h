#pragma once

#include <QObject>
#include <QStringList>
#include <QTimer>

#include <chrono>
#include <functional>
#include <map>

#include "engine/clock.h"
#include "host/notification_request.h"
#include "host/wall_clock_watch.h"

namespace tickvale {

// Notifications waiting for their due time. The notification server cannot schedule, so the
// host keeps them and compares due times with the wall clock: at the earliest due time, at
// least every maxCheckInterval, and whenever the wall clock jumps (clock set, machine woke).
class PendingNotifications : public QObject {
  Q_OBJECT

 public:
  static constexpr std::chrono::milliseconds kMaxCheckInterval{15000};

  explicit PendingNotifications(const Clock& clock,
                                std::chrono::milliseconds maxCheckInterval = kMaxCheckInterval,
                                QObject* parent = nullptr);

  // Keeps the request until dueAtMs, replacing one with the same identifier.
  void add(NotificationRequest request, qint64 dueAtMs);
  void remove(const QString& identifier);
  void removeIf(const std::function<bool(const QString& identifier)>& predicate);
  QStringList identifiers() const;

  // Hands out everything due by now, earliest first.
  void check();

 signals:
  void due(const tickvale::NotificationRequest& request);

 private:
  struct Entry {
    NotificationRequest request;
    qint64 dueAtMs;
  };

  void rearm();

  const Clock& _clock;
  const std::chrono::milliseconds _maxCheckInterval;
  std::map<QString, Entry> _entries;
  QTimer _timer;
  WallClockWatch _wallClockWatch;
};

}  // namespace tickvale
