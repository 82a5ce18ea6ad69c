#pragma once

#include <QMap>
#include <QObject>

#include <cstdint>
#include <functional>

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
  void remove(std::int64_t reminderId);

  QStringList pendingIdentifiers() const { return _pending.identifiers(); }
  QStringList shownIdentifiers() const { return _daemon.shownIdentifiers(); }
  bool knowsServer() const { return _daemon.knowsServer(); }
  void closeAllBeforeQuit() { _daemon.closeAllBeforeQuit(); }

 signals:
  void reminderActionChosen(std::int64_t reminderId, const QString& action);
  // activationToken lets the window come forward; empty when the server gave none.
  void openReminderChosen(std::int64_t reminderId, const QString& activationToken);

 private:
  void showNow(const NotificationRequest& request);
  // A pre-scheduled request whose time has come: its chime may be left to the server, which
  // honours do-not-disturb. Immediate ones answer the user's own action and chime here.
  void showDue(const NotificationRequest& request);
  // Due later than a second from now: kept pending; otherwise shown at once. Either way it takes
  // the place of what was pending or shown under its identifier.
  void showOrKeep(const NotificationRequest& request, qint64 dueAtMs);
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
