#pragma once

#include <QDBusConnection>
#include <QObject>
#include <QStringList>
#include <QVariantMap>

#include <map>
#include <vector>

namespace tickvale::testing {

// A notification server on the test's private session bus, on a connection of its own: it
// implements org.freedesktop.Notifications, records every call, and can press a button or
// close a notification the way a user would.
class TestNotificationServer : public QObject {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")
  // Do-not-disturb, as KDE Plasma's server offers it.
  Q_PROPERTY(bool Inhibited READ inhibited)

 public:
  struct Notification {
    uint id;
    uint replacesId;
    QString appIcon;
    QString summary;
    QString body;
    QStringList actions;
    QVariantMap hints;
    int expireTimeout;
  };

  // On the test's session bus, or on the bus at busAddress when one is given.
  explicit TestNotificationServer(QStringList capabilities = {QStringLiteral("actions"),
                                                              QStringLiteral("body"),
                                                              QStringLiteral("body-markup")},
                                  const QString& busAddress = {});
  ~TestNotificationServer() override;

  // False when the name could not be taken (another server owns it).
  bool ownsName() const { return _ownsName; }

  // What GetServerInformation answers as the server's name.
  QString name = QStringLiteral("test-notification-server");

  std::vector<Notification> notifyCalls;
  std::vector<uint> closeCalls;
  std::map<uint, Notification> onScreen;

  // The notification on screen with this summary; null when there is none.
  const Notification* shownWithSummary(const QString& summary) const;

  // With an activation token, sent first, as servers do for a window to come forward.
  void pressAction(uint id, const QString& actionKey, const QString& activationToken = {});
  // The user closes the notification without choosing anything.
  void dismiss(uint id);
  // The user types text into the notification's reply field and sends it.
  void reply(uint id, const QString& text);
  bool inhibited() const { return _inhibited; }
  // The user switches do-not-disturb; the change is announced as servers do.
  void setInhibited(bool inhibited);

 public slots:
  QStringList GetCapabilities();
  uint Notify(const QString& appName, uint replacesId, const QString& appIcon,
              const QString& summary, const QString& body, const QStringList& actions,
              const QVariantMap& hints, int expireTimeout);
  void CloseNotification(uint id);
  QString GetServerInformation(QString& vendor, QString& version, QString& specVersion);

 private:
  void emitSignal(const QString& name, const QVariantList& arguments);

  QString _connectionName;
  QDBusConnection _bus;
  QStringList _capabilities;
  bool _ownsName = false;
  bool _inhibited = false;
  uint _nextId = 1;
};

}  // namespace tickvale::testing
