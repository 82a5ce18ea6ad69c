#include "host/notification_center.h"

#include <QSet>

#include "engine/channel_words.h"
#include "engine/value_codec.h"
#include "host/notification_identifier.h"

namespace tickvale {
namespace {

constexpr qint64 kShowAtOnceWithinMs = 1000;
// The list lies in the map of the arguments.
constexpr int kItemsDepth = 1;

// App's arguments are {"items": list}: they begin as the encoding of {"items": []} does up to its
// count, and the last of those bytes is the list's tag. The list's bytes; none for arguments of
// another form.
std::optional<QByteArrayView> encodedItemsIn(QByteArrayView arguments) {
  static const QByteArray head =
      ValueCodec::encode(Value::Map{{"items", Value::List{}}}).chopped(1);
  if (!arguments.startsWith(head)) return std::nullopt;
  return arguments.sliced(head.size() - 1);
}

}  // namespace

NotificationCenter::NotificationCenter(const Clock& clock, QDBusConnection bus,
                                       const QMap<QString, QString>& labels,
                                       std::function<void()> playChime,
                                       std::chrono::milliseconds maxCheckInterval,
                                       NotificationDaemon::Files files, QObject* parent)
    : QObject(parent),
      _clock(clock),
      _labels(labels),
      _playChime(std::move(playChime)),
      _daemon(std::move(bus), std::move(files)),
      _pending(clock, maxCheckInterval) {
  connect(&_pending, &PendingNotifications::due, this, &NotificationCenter::showDue);
  connect(&_daemon, &NotificationDaemon::actionInvoked, this, &NotificationCenter::onActionInvoked);
  connect(&_daemon, &NotificationDaemon::replied, this,
          [this](std::int64_t reminderId, const QString& text) {
            if (reminderId != 0) emit snoozeTyped(reminderId, text);
          });
}

QCoro::Task<bool> NotificationCenter::requestPermission() { return _daemon.isAvailable(); }

void NotificationCenter::deliver(const NotificationRequest& request) {
  _pending.remove(request.identifier);
  showNow(request);
}

void NotificationCenter::schedule(const NotificationRequest& request, qint64 dueAtMs) {
  showOrKeep(request, dueAtMs);
}

void NotificationCenter::sync(const Value::List& items) {
  // Every pending request is a reminder's, added under that reminder's id; requests of a
  // reminder the list still names stay, even when the list no longer names them.
  QSet<std::int64_t> listed;
  listed.reserve(qsizetype(items.size()));
  // One pass: a list of tens of thousands of maps is out of the cache again before a second
  // pass could reach its start.
  for (const Value& item : items) syncItem(item, {}, listed);
  // What was just kept or added belongs to listed reminders, so none of it goes here.
  _pending.keepOnlyRemindersIn(listed);
}

bool NotificationCenter::syncEncoded(QByteArrayView arguments) {
  const std::optional<QByteArrayView> list = encodedItemsIn(arguments);
  if (!list) return false;
  const std::vector<QByteArrayView> items = ValueCodec::listElements(*list, kItemsDepth);
  // Decoded before anything changes, so that a malformed item leaves everything as it was.
  const std::optional<DecodedItems> newItems = decodeNewItems(items);
  if (!newItems) return false;
  QSet<std::int64_t> listed;
  listed.reserve(qsizetype(items.size()));
  auto next = newItems->begin();
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (next != newItems->end() && next->first == i) {
      syncItem((next++)->second, items[i], listed);
    } else if (const PendingNotifications::ReadFromItem* waiting = _pending.addedFrom(items[i]);
               waiting && waitsFor(waiting->dueAtMs)) {
      // All that syncItem would do: the very request waits already.
      listed.insert(waiting->reminderId);
    } else {
      // Known, but replaced by an earlier item under the same identifier, or due by now.
      syncItem(ValueCodec::decode(items[i]), items[i], listed);
    }
  }
  _pending.keepOnlyRemindersIn(listed);
  return true;
}

std::optional<NotificationCenter::DecodedItems> NotificationCenter::decodeNewItems(
    const std::vector<QByteArrayView>& items) const {
  DecodedItems decoded;
  for (std::size_t i = 0; i < items.size(); ++i) {
    // Bytes a request was read from were decoded then, and found well-formed.
    if (_pending.addedFrom(items[i])) continue;
    Value item = ValueCodec::decode(items[i]);
    if (!item.isMap()) return std::nullopt;
    decoded.emplace_back(i, std::move(item));
  }
  return decoded;
}

void NotificationCenter::syncItem(const Value& item, QByteArrayView bytes,
                                  QSet<std::int64_t>& listed) {
  if (auto id = item.intAt(QStringLiteral("id"))) listed.insert(*id);
  const std::optional<NotificationRequest> request = NotificationRequest::read(item, true);
  const std::optional<std::int64_t> dueAtMs = item.intAt(QStringLiteral("dueAtMs"));
  if (!request || !dueAtMs || *dueAtMs <= _clock.nowMs()) return;
  showOrKeep(*request, *dueAtMs, bytes);
}

void NotificationCenter::remove(std::int64_t reminderId) {
  const auto belongs = [reminderId](const QString& identifier) {
    return NotificationIdentifier::belongsTo(identifier, reminderId);
  };
  _pending.removeIf(belongs);
  for (const QString& identifier : _daemon.shownIdentifiers()) {
    if (belongs(identifier)) _daemon.withdraw(identifier);
  }
}

void NotificationCenter::showNotice(const QString& identifier, const QString& title,
                                    const QString& body) {
  // Reminder ids start at 1: 0 tells a notice apart when it is clicked.
  const NotificationRequest notice{.identifier = identifier,
                                   .reminderId = 0,
                                   .title = title,
                                   .subtitle = {},
                                   .body = body,
                                   .playSound = false};
  _daemon.show(notice, {QStringLiteral("default"), QString()});
}

void NotificationCenter::showOrKeep(const NotificationRequest& request, qint64 dueAtMs,
                                    QByteArrayView item) {
  if (waitsFor(dueAtMs)) {
    // App sends its whole list after every change, nearly all of it as before. A request that
    // already waits unchanged was withdrawn from the screen when it was added, and nothing can
    // have shown under its identifier since without taking it out of the pending ones.
    if (_pending.holds(request, dueAtMs)) return;
    _daemon.withdraw(request.identifier);
    _pending.add(request, dueAtMs, item.toByteArray());
  } else {
    // Showing replaces what is on screen under the same identifier.
    _pending.remove(request.identifier);
    showNow(request);
  }
}

bool NotificationCenter::waitsFor(qint64 dueAtMs) const {
  return dueAtMs - _clock.nowMs() > kShowAtOnceWithinMs;
}

void NotificationCenter::showNow(const NotificationRequest& request) {
  if (request.playSound && _playChime && !_daemon.inhibited()) _playChime();
  _daemon.show(request, actions());
}

void NotificationCenter::showDue(const NotificationRequest& request) {
  if (request.playSound && _daemon.serverPlaysChime()) {
    _daemon.show(request, actions(), true);
  } else {
    showNow(request);
  }
}

QStringList NotificationCenter::actions() const {
  // "default" is the click on the notification's body; the rest are its four buttons.
  const std::pair<const char*, const char*> buttons[] = {
      {"default", "open"},
      {channel::kActionDone, "done"},
      {channel::kActionSnooze10m, "snooze10m"},
      {channel::kActionSnooze1h, "snooze1h"},
      {channel::kActionTomorrow, "tomorrow"},
  };
  QStringList list;
  for (const auto& [key, label] : buttons) {
    list << QString::fromLatin1(key) << _labels.value(QString::fromLatin1(label));
  }
  // A field to type a new time into, on servers that draw one (KDE Plasma).
  const QString snoozeUntil = _labels.value(QStringLiteral("snoozeUntil"));
  if (_daemon.offersInlineReply() && !snoozeUntil.isEmpty()) {
    list << QStringLiteral("inline-reply") << snoozeUntil;
  }
  return list;
}

void NotificationCenter::onActionInvoked(std::int64_t reminderId, const QString& actionKey,
                                         const QString& activationToken) {
  if (reminderId == 0) {
    if (actionKey == u"default") emit noticeClicked(activationToken);
  } else if (actionKey == u"default") {
    emit openReminderChosen(reminderId, activationToken);
  } else {
    emit reminderActionChosen(reminderId, actionKey);
  }
}

}  // namespace tickvale
