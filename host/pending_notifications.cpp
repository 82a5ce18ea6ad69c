#include "host/pending_notifications.h"

#include <algorithm>
#include <vector>

namespace tickvale {

PendingNotifications::PendingNotifications(const Clock& clock,
                                           std::chrono::milliseconds maxCheckInterval,
                                           QObject* parent)
    : QObject(parent), _clock(clock), _maxCheckInterval(maxCheckInterval) {
  _timer.setSingleShot(true);
  connect(&_timer, &QTimer::timeout, this, &PendingNotifications::check);
  connect(&_wallClockWatch, &WallClockWatch::jumped, this, &PendingNotifications::check);
}

void PendingNotifications::add(NotificationRequest request, qint64 dueAtMs) {
  QString identifier = request.identifier;
  _entries.insert_or_assign(std::move(identifier), Entry{std::move(request), dueAtMs});
  rearm();
}

void PendingNotifications::remove(const QString& identifier) {
  _entries.erase(identifier);
  rearm();
}

void PendingNotifications::removeIf(
    const std::function<bool(const QString& identifier)>& predicate) {
  std::erase_if(_entries, [&predicate](const auto& entry) { return predicate(entry.first); });
  rearm();
}

QStringList PendingNotifications::identifiers() const {
  QStringList list;
  for (const auto& entry : _entries) list.append(entry.first);
  return list;
}

void PendingNotifications::check() {
  const qint64 now = _clock.nowMs();
  std::vector<Entry> dueEntries;
  for (auto it = _entries.begin(); it != _entries.end();) {
    if (it->second.dueAtMs <= now) {
      dueEntries.push_back(std::move(it->second));
      it = _entries.erase(it);
    } else {
      ++it;
    }
  }
  std::stable_sort(dueEntries.begin(), dueEntries.end(),
                   [](const Entry& a, const Entry& b) { return a.dueAtMs < b.dueAtMs; });
  rearm();
  for (const Entry& entry : dueEntries) emit due(entry.request);
}

void PendingNotifications::rearm() {
  if (_entries.empty()) {
    _timer.stop();
    return;
  }
  const auto earliest = std::min_element(
      _entries.begin(), _entries.end(),
      [](const auto& a, const auto& b) { return a.second.dueAtMs < b.second.dueAtMs; });
  const qint64 untilDue = std::max<qint64>(0, earliest->second.dueAtMs - _clock.nowMs());
  _timer.start(std::chrono::milliseconds(std::min<qint64>(untilDue, _maxCheckInterval.count())));
}

}  // namespace tickvale
