#pragma once

#include <QByteArrayView>
#include <QMap>
#include <QObject>
#include <QSet>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include <qcoro/qcorotask.h>

#include "engine/clock.h"
#include "engine/value.h"
#include "host/notification_daemon.h"
#include "host/notification_request.h"
#include "host/pending_notifications.h"

namespace tickvale {

// Carries out App's notification calls: shows at once, keeps pre-scheduled requests until
// their time, withdraws a reminder's notifications, and turns the user's response into a
// reminder action or a request to open the reminder.
class NotificationCenter : public QObject {
  Q_OBJECT

 public:
  // labels is the host's label table (button titles); playChime sounds the notification chime.
  NotificationCenter(
      const Clock& clock, QDBusConnection bus, const QMap<QString, QString>& labels,
      std::function<void()> playChime,
      std::chrono::milliseconds maxCheckInterval = PendingNotifications::kMaxCheckInterval,
      NotificationDaemon::Files files = {}, QObject* parent = nullptr);

  QCoro::Task<bool> requestPermission();
  void deliver(const NotificationRequest& request);
  void schedule(const NotificationRequest& request, qint64 dueAtMs);
  // App's full list of upcoming notifications: items are maps as App sends them.
  void sync(const Value::List& items);
  // The same from the arguments of the call still in wire form, when they are App's
  // {"items": [maps]}; returns false, having changed nothing, for arguments of any other form,
  // which are to be decoded and handed to sync. An item with the very bytes a waiting request
  // was read from is that request unchanged, so only the other items are decoded. Throws
  // DecodeError, before any change, for bytes the decoder refuses.
  bool syncEncoded(QByteArrayView arguments);
  void remove(std::int64_t reminderId);
  // A notification of the application's own, about no reminder: no buttons, no chime; a click
  // on it comes out as noticeClicked. It replaces what was shown under the same identifier.
  void showNotice(const QString& identifier, const QString& title, const QString& body);

  QStringList pendingIdentifiers() const { return _pending.identifiers(); }
  QStringList shownIdentifiers() const { return _daemon.shownIdentifiers(); }
  bool knowsServer() const { return _daemon.knowsServer(); }
  void closeAllBeforeQuit() { _daemon.closeAllBeforeQuit(); }

 signals:
  void reminderActionChosen(std::int64_t reminderId, const QString& action);
  // activationToken lets the window come forward; empty when the server gave none.
  void openReminderChosen(std::int64_t reminderId, const QString& activationToken);
  void noticeClicked(const QString& activationToken);
  // A time typed into a due notification's reply field, where the server offers one.
  void snoozeTyped(std::int64_t reminderId, const QString& text);

 private:
  void showNow(const NotificationRequest& request);
  // A pre-scheduled request whose time has come: its chime may be left to the server, which
  // honours do-not-disturb. Immediate ones answer the user's own action and chime here.
  void showDue(const NotificationRequest& request);
  // Due later than a second from now: kept pending; otherwise shown at once. Either way it takes
  // the place of what was pending or shown under its identifier.
  // item: the wire form of the list item the request was read from, if any.
  void showOrKeep(const NotificationRequest& request, qint64 dueAtMs, QByteArrayView item = {});
  // Whether a request due then is kept pending rather than shown now.
  bool waitsFor(qint64 dueAtMs) const;
  // One item of App's list: its reminder joins listed, its request is shown or kept.
  void syncItem(const Value& item, QByteArrayView bytes, QSet<std::int64_t>& listed);
  // Items of an encoded list, decoded, by their position in it.
  using DecodedItems = std::vector<std::pair<std::size_t, Value>>;
  // The items no waiting request was read from; none when one of them is not a map.
  std::optional<DecodedItems> decodeNewItems(const std::vector<QByteArrayView>& items) const;
  QStringList actions() const;
  void onActionInvoked(std::int64_t reminderId, const QString& actionKey,
                       const QString& activationToken);

  const Clock& _clock;
  const QMap<QString, QString>& _labels;
  std::function<void()> _playChime;
  NotificationDaemon _daemon;
  PendingNotifications _pending;
};

}  // namespace tickvale
