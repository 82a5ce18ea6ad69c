#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QHash>
#include <QObject>
#include <QSet>
#include <QStringList>
#include <QTimer>

#include <chrono>
#include <cstdint>
#include <functional>
#include <set>
#include <utility>

#include "engine/clock.h"
#include "host/notification_request.h"
#include "host/wall_clock_watch.h"

namespace tickvale {

// Notifications waiting for their due time. The notification server cannot schedule, so the
// host keeps them and compares due times with the wall clock: at the earliest due time, at
// least every maxCheckInterval, and whenever the wall clock jumps (clock set, machine woke).
// App hands over tens of thousands of them at a time, so finding one by identifier costs a hash
// lookup and every change a logarithmic step, never a pass over all of them.
class PendingNotifications : public QObject {
  Q_OBJECT

 public:
  static constexpr std::chrono::milliseconds kMaxCheckInterval{15000};

  // A waiting request, found by the bytes of the list item it was read from.
  struct ReadFromItem {
    std::int64_t reminderId;
    qint64 dueAtMs;
  };

  explicit PendingNotifications(const Clock& clock,
                                std::chrono::milliseconds maxCheckInterval = kMaxCheckInterval,
                                QObject* parent = nullptr);

  // Keeps the request until dueAtMs, replacing one with the same identifier. item: the wire form
  // of the list item it was read from, if any.
  void add(NotificationRequest request, qint64 dueAtMs, QByteArray item = {});
  // The waiting request read from an item with exactly these bytes; null when none waits. Valid
  // until the next change.
  const ReadFromItem* addedFrom(QByteArrayView item) const;
  // Whether this very request waits for this very time.
  bool holds(const NotificationRequest& request, qint64 dueAtMs) const;
  void remove(const QString& identifier);
  void removeIf(const std::function<bool(const QString& identifier)>& predicate);
  // Drops the requests of every reminder that is not in reminderIds.
  void keepOnlyRemindersIn(const QSet<std::int64_t>& reminderIds);
  // Sorted: the hash keeps them in no order worth showing.
  QStringList identifiers() const;

  // Hands out everything due by now, earliest first.
  void check();

 signals:
  void due(const tickvale::NotificationRequest& request);

 private:
  struct Entry {
    NotificationRequest request;
    qint64 dueAtMs;
    // The wire form of the item of App's list the request was read from; empty for others.
    QByteArray item;
  };
  using Entries = QHash<QString, Entry>;

  Entries::iterator erase(Entries::iterator entry);
  void rearm();

  const Clock& _clock;
  const std::chrono::milliseconds _maxCheckInterval;
  Entries _entries;
  // The same entries by due time, then identifier: the earliest sets the timer.
  std::set<std::pair<qint64, QString>> _byDue;
  // Entries read from a list item, by the item's bytes (the entry's own copy). What sync needs
  // of them is kept here, as one lookup costs less than two.
  QHash<QByteArrayView, ReadFromItem> _byItem;
  // The due time the running timer was set for; it stays right while that is the earliest.
  qint64 _armedForDueAtMs = 0;
  QTimer _timer;
  WallClockWatch _wallClockWatch;
};

}  // namespace tickvale
