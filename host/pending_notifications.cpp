/*
 * Holds requests in a hash by identifier, mirrored in a set ordered by due time and, for those
 * read from a list item, in an index by the item's bytes. add and erase change these together, so
 * check can take the front of the set and find its entry without testing for a miss. Changes end
 * in rearm, which sets the single-shot timer for the new front.
 */
#include "host/pending_notifications.h"

#include <algorithm>
#include <vector>

namespace tickvale {
namespace {

bool sameRequest(const NotificationRequest& a, const NotificationRequest& b) {
  return a.identifier == b.identifier && a.reminderId == b.reminderId && a.title == b.title &&
         a.subtitle == b.subtitle && a.body == b.body && a.playSound == b.playSound;
}

}  // namespace

// The clock is kept by reference and must outlive this object.
PendingNotifications::PendingNotifications(const Clock& clock,
                                           std::chrono::milliseconds maxCheckInterval,
                                           QObject* parent)
    : QObject(parent), _clock(clock), _maxCheckInterval(maxCheckInterval) {
  _timer.setSingleShot(true);
  connect(&_timer, &QTimer::timeout, this, &PendingNotifications::check);
  connect(&_wallClockWatch, &WallClockWatch::jumped, this, &PendingNotifications::check);
}

void PendingNotifications::add(NotificationRequest request, qint64 dueAtMs, QByteArray item) {
  // erase also takes the old due time out of the set. If reminder-12 moved from 1000 to 5000 and
  // the pair for 1000 stayed, check would hand out the new request at 1000.
  if (const auto old = _entries.find(request.identifier); old != _entries.end()) erase(old);
  _byDue.emplace(dueAtMs, request.identifier);
  // Copied first, because the emplace below moves request away.
  QString identifier = request.identifier;
  const auto added =
      _entries.emplace(std::move(identifier), Entry{std::move(request), dueAtMs, std::move(item)});
  if (!added->item.isEmpty()) {
    _byItem.insert(added->item, {added->request.reminderId, added->dueAtMs});
  }
  rearm();
}

const PendingNotifications::ReadFromItem* PendingNotifications::addedFrom(
    QByteArrayView item) const {
  const auto found = _byItem.constFind(item);
  return found == _byItem.cend() ? nullptr : &*found;
}

bool PendingNotifications::holds(const NotificationRequest& request, qint64 dueAtMs) const {
  const auto entry = _entries.find(request.identifier);
  return entry != _entries.end() && entry->dueAtMs == dueAtMs &&
         sameRequest(entry->request, request);
}

void PendingNotifications::remove(const QString& identifier) {
  if (const auto entry = _entries.find(identifier); entry != _entries.end()) erase(entry);
  rearm();
}

void PendingNotifications::removeIf(
    const std::function<bool(const QString& identifier)>& predicate) {
  for (auto entry = _entries.begin(); entry != _entries.end();) {
    entry = predicate(entry.key()) ? erase(entry) : std::next(entry);
  }
  rearm();
}

void PendingNotifications::keepOnlyRemindersIn(const QSet<std::int64_t>& reminderIds) {
  for (auto entry = _entries.begin(); entry != _entries.end();) {
    const bool kept = reminderIds.contains(entry->request.reminderId);
    entry = kept ? std::next(entry) : erase(entry);
  }
  rearm();
}

QStringList PendingNotifications::identifiers() const {
  QStringList list = _entries.keys();
  list.sort();
  return list;
}

void PendingNotifications::check() {
  const qint64 now = _clock.nowMs();
  std::vector<NotificationRequest> dueRequests;
  while (!_byDue.empty() && _byDue.begin()->first <= now) {
    const auto entry = _entries.find(_byDue.begin()->second);
    dueRequests.push_back(std::move(entry->request));
    erase(entry);
  }
  // After a clock jump the timer may still run for the same due time, and rearm would leave it
  // alone. Stopping it makes rearm work out the wait from the new clock.
  _timer.stop();
  rearm();
  // Emitted last and from a local list, so a slot may add or remove requests without disturbing
  // the loop above.
  for (const NotificationRequest& request : dueRequests) emit due(request);
}

PendingNotifications::Entries::iterator PendingNotifications::erase(Entries::iterator entry) {
  _byDue.erase({entry->dueAtMs, entry.key()});
  // Must precede the erase below: the index key is a view of this entry's bytes.
  if (!entry->item.isEmpty()) _byItem.remove(entry->item);
  return _entries.erase(entry);
}

void PendingNotifications::rearm() {
  if (_byDue.empty()) {
    _timer.stop();
    return;
  }
  const qint64 earliest = _byDue.begin()->first;
  // Still set for this same due time: it fires then or earlier, as it should.
  if (_timer.isActive() && earliest == _armedForDueAtMs) return;
  _armedForDueAtMs = earliest;
  const qint64 untilDue = std::max<qint64>(0, earliest - _clock.nowMs());
  // With a limit of 15000 ms, a request due in 40000 ms is reached by waits of 15000, 15000 and
  // 10000. An overdue one waits 0 ms.
  _timer.start(std::chrono::milliseconds(std::min<qint64>(untilDue, _maxCheckInterval.count())));
}

}  // namespace tickvale
