#pragma once

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusServiceWatcher>
#include <QHash>
#include <QObject>
#include <QStringList>

#include <cstdint>
#include <optional>

#include <qcoro/qcorotask.h>

#include "host/delivered_notifications_file.h"
#include "host/notification_request.h"

namespace tickvale {

// The host's client of the session's notification server (org.freedesktop.Notifications).
// Every call is asynchronous. It remembers which server id shows which of our identifiers, so a
// notification can be replaced or withdrawn and a button press traced back to its reminder. A
// notification that no server could take, or that a server took away when it stopped, is posted
// again as soon as a server owns the name. Nothing is posted before the server has said what it
// can do, since the body's markup and the number of buttons depend on it.
class NotificationDaemon : public QObject {
  Q_OBJECT

 public:
  static inline const QString kService = QStringLiteral("org.freedesktop.Notifications");

  // stateFile keeps the ids for the next host (empty: kept in memory only); chimeFile is the
  // sound a server that plays sounds is asked to play.
  struct Files {
    QString state;
    QString chime;
  };

  explicit NotificationDaemon(QDBusConnection bus, Files files = {}, QObject* parent = nullptr);

  // True when a notification server answers.
  QCoro::Task<bool> isAvailable();

  // True once the server in use has said what it can do; posts wait for that.
  bool knowsServer() const { return _server.has_value(); }
  // True once the server in use said it plays sounds and a chime file exists: the chime can then
  // be left to the server, so the desktop's do-not-disturb silences it.
  bool serverPlaysChime() const { return _server && _server->playsSounds && !_chimeFile.isEmpty(); }
  // The server's do-not-disturb (its Inhibited property): the host's own chime stays silent.
  bool inhibited() const { return _server && _server->inhibited; }
  // The server gives notifications a reply field (KDE Plasma's "inline-reply").
  bool offersInlineReply() const { return _server && _server->inlineReply; }

  // Shows the request, replacing what is shown under its identifier. actions alternates action
  // keys and button titles, as the server expects them. withChime asks the server to play the
  // chime; otherwise the server is asked to stay silent.
  void show(const NotificationRequest& request, const QStringList& actions, bool withChime = false);
  void withdraw(const QString& identifier);
  QStringList shownIdentifiers() const;

  // Closes what this host showed: once it quits, nobody would answer their buttons.
  void closeAllBeforeQuit();

 signals:
  // activationToken: what the server gave for bringing a window forward, or empty.
  void actionInvoked(std::int64_t reminderId, const QString& actionKey,
                     const QString& activationToken);
  // Text the user typed into a notification's reply field.
  void replied(std::int64_t reminderId, const QString& text);

 private slots:
  void onActionInvoked(uint serverId, const QString& actionKey, const QDBusMessage& message);
  void onNotificationClosed(uint serverId, uint reason, const QDBusMessage& message);
  void onActivationToken(uint serverId, const QString& token, const QDBusMessage& message);
  void onNotificationReplied(uint serverId, const QString& text, const QDBusMessage& message);
  void onPropertiesChanged(const QString& interface, const QVariantMap& changed,
                           const QStringList& invalidated, const QDBusMessage& message);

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

  // What the server in use said about itself.
  struct ServerTraits {
    bool bodyMarkup = false;
    bool playsSounds = false;
    std::optional<int> maxButtons;  // none: as many as we send
    bool expiresAllButCritical = false;
    bool inlineReply = false;
    bool inhibited = false;
  };

  QCoro::Task<> notify(NotificationRequest request, QStringList actions, bool withChime);
  QDBusMessage notifyCall(const NotificationRequest& request, const QStringList& actions,
                          uint replacesId, bool withChime) const;
  QCoro::Task<> readServer();
  void onServerChanged(const QString& oldOwner, const QString& newOwner);
  // Takes over the ids a previous host left, when the server that gave them still runs.
  void adoptPreviousHost();
  void saveState() const;
  // Posts what no server shows: requests that failed, or that a server took away with it.
  void postUnposted();
  QDBusMessage closeCall(uint serverId) const;
  void closeOnServer(uint serverId);
  // Only the server we talk to may report on our notifications; any program can emit a signal
  // named like its signals.
  bool isFromServer(const QDBusMessage& message) const;
  QString formatBody(const NotificationRequest& request) const;
  QDBusMessage serverCall(const QString& method) const;
  static QDBusMessage busCall(const QString& method);

  QDBusConnection _bus;
  QDBusServiceWatcher _serverWatcher;
  DeliveredNotificationsFile _stateFile;
  QString _chimeFile;
  QString _serverName;  // unique bus name of the server that last answered
  std::optional<ServerTraits> _server;
  std::optional<quint64> _readingServerOfEpoch;
  // The server named by the file a previous host left, until the server in use is known.
  std::optional<DeliveredNotificationsFile::Contents> _previousHost;
  QString _busId;
  uint _serverPid = 0;
  QHash<QString, Shown> _shown;
  // Sent by the server just before the action it belongs to.
  QHash<uint, QString> _activationTokens;
  quint64 _generation = 0;
  quint64 _serverEpoch = 0;
  bool _quitting = false;
};

}  // namespace tickvale
