#pragma once

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusServiceWatcher>
#include <QHash>
#include <QObject>
#include <QStringList>

#include <cstdint>

#include <qcoro/qcorotask.h>

#include "host/notification_request.h"

namespace tickvale {

// The host's client of the session's notification server (org.freedesktop.Notifications).
// Every call is asynchronous. It remembers which server id shows which of our identifiers, so a
// notification can be replaced or withdrawn and a button press traced back to its reminder. A
// notification that no server could take, or that a server took away when it stopped, is posted
// again as soon as a server owns the name.
class NotificationDaemon : public QObject {
  Q_OBJECT

 public:
  static inline const QString kService = QStringLiteral("org.freedesktop.Notifications");

  explicit NotificationDaemon(QDBusConnection bus, QObject* parent = nullptr);

  // True when a notification server answers.
  QCoro::Task<bool> isAvailable();

  // Shows the request, replacing what is shown under its identifier. actions alternates action
  // keys and button titles, as the server expects them.
  void show(const NotificationRequest& request, const QStringList& actions);
  void withdraw(const QString& identifier);
  QStringList shownIdentifiers() const;

 signals:
  void actionInvoked(std::int64_t reminderId, const QString& actionKey);

 private slots:
  void onActionInvoked(uint serverId, const QString& actionKey, const QDBusMessage& message);
  void onNotificationClosed(uint serverId, uint reason, const QDBusMessage& message);

 private:
  // Every notification the user has not answered yet, with what it takes to post it again: a
  // server that was missing or restarted must still show it.
  struct Shown {
    NotificationRequest request;
    QStringList actions;
    uint serverId = 0;  // 0 while no server shows it
    quint64 generation = 0;
    bool posting = false;  // a Notify call is on its way
  };

  QCoro::Task<> notify(NotificationRequest request, QStringList actions);
  QCoro::Task<> readCapabilities();
  void onServerChanged(const QString& oldOwner, const QString& newOwner);
  // Posts what no server shows: requests that failed, or that a server took away with it.
  void postUnposted();
  void closeOnServer(uint serverId);
  // Only the server we talk to may report on our notifications; any program can emit a signal
  // named like its signals.
  bool isFromServer(const QDBusMessage& message) const;
  QString formatBody(const NotificationRequest& request) const;
  QDBusMessage serverCall(const QString& method) const;

  QDBusConnection _bus;
  QDBusServiceWatcher _serverWatcher;
  QString _serverName;  // unique bus name of the server that last answered
  QHash<QString, Shown> _shown;
  quint64 _generation = 0;
  quint64 _serverEpoch = 0;
  bool _bodyMarkup = false;
};

}  // namespace tickvale
