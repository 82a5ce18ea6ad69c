/*
 * Answers the notification calls of the code under test over D-Bus and plays the user's part in
 * return. The constructor exports the object before it takes the service name, so a client that
 * finds the name also finds the object. Notify and CloseNotification log each call and update the
 * map of what is on screen, while the methods a test calls mostly turn into D-Bus signals on the
 * same connection. That map decides whether a notification can still be closed, so its closing is
 * announced once, whoever closes it.
 */
#include "test_notification_server.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>

namespace tickvale::testing {
namespace {

const QString kService = QStringLiteral("org.freedesktop.Notifications");
const QString kPath = QStringLiteral("/org/freedesktop/Notifications");
constexpr uint kDismissedByUser = 2;
constexpr uint kClosedByCall = 3;

// Qt hands back the existing connection when a name is used again, so two servers need different
// names to be separate on the bus.
QString nextConnectionName() {
  static int counter = 0;
  return QStringLiteral("test-notification-server-%1").arg(++counter);
}

}  // namespace

TestNotificationServer::TestNotificationServer(QStringList capabilities, const QString& busAddress)
    : _connectionName(nextConnectionName()),
      _bus(busAddress.isEmpty()
               ? QDBusConnection::connectToBus(QDBusConnection::SessionBus, _connectionName)
               : QDBusConnection::connectToBus(busAddress, _connectionName)),
      _capabilities(std::move(capabilities)) {
  _bus.registerObject(kPath, this,
                      QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllProperties);
  _ownsName = _bus.registerService(kService);
}

TestNotificationServer::~TestNotificationServer() {
  _bus.unregisterService(kService);
  _bus.unregisterObject(kPath);
  QDBusConnection::disconnectFromBus(_connectionName);
}

// The map is ordered by id, so of two equal summaries the lower id wins. The pointer stays valid
// until that entry is erased; a replacement changes the contents it points to.
const TestNotificationServer::Notification* TestNotificationServer::shownWithSummary(
    const QString& summary) const {
  for (const auto& [id, notification] : onScreen) {
    if (notification.summary == summary) return &notification;
  }
  return nullptr;
}

// The token goes out first so that the client already holds it when the action arrives. The id
// isn't checked and the notification stays on screen.
void TestNotificationServer::pressAction(uint id, const QString& actionKey,
                                         const QString& activationToken) {
  if (!activationToken.isEmpty()) {
    emitSignal(QStringLiteral("ActivationToken"), {id, activationToken});
  }
  emitSignal(QStringLiteral("ActionInvoked"), {id, actionKey});
}

void TestNotificationServer::reply(uint id, const QString& text) {
  emitSignal(QStringLiteral("NotificationReplied"), {id, text});
}

void TestNotificationServer::dismiss(uint id) {
  // An unknown or already closed id erases nothing and so sends no signal.
  if (onScreen.erase(id) > 0) {
    emitSignal(QStringLiteral("NotificationClosed"), {id, kDismissedByUser});
  }
}

void TestNotificationServer::setInhibited(bool inhibited) {
  _inhibited = inhibited;
  QDBusMessage changed =
      QDBusMessage::createSignal(kPath, QStringLiteral("org.freedesktop.DBus.Properties"),
                                 QStringLiteral("PropertiesChanged"));
  // The arguments are the interface, its changed values and the properties without a value. The
  // interface has the same name as the service, so kService serves for both.
  changed << kService << QVariantMap{{QStringLiteral("Inhibited"), inhibited}} << QStringList();
  _bus.send(changed);
}

QStringList TestNotificationServer::GetCapabilities() { return _capabilities; }

uint TestNotificationServer::Notify(const QString&, uint replacesId, const QString& appIcon,
                                    const QString& summary, const QString& body,
                                    const QStringList& actions, const QVariantMap& hints,
                                    int expireTimeout) {
  // Only an id still on screen is reused. Ids start at 1, so a replacesId of 0 gets a new one, as
  // does the id of a notification closed before.
  const uint id = onScreen.contains(replacesId) ? replacesId : _nextId++;
  const Notification notification{id,   replacesId, appIcon, summary,
                                  body, actions,    hints,   expireTimeout};
  // The log keeps its own copy of each call, so earlier contents can still be read after a
  // replacement.
  notifyCalls.push_back(notification);
  onScreen.insert_or_assign(id, notification);
  return id;
}

void TestNotificationServer::CloseNotification(uint id) {
  closeCalls.push_back(id);
  if (onScreen.erase(id) > 0) emitSignal(QStringLiteral("NotificationClosed"), {id, kClosedByCall});
}

// Qt sends the return value as the first output and the reference parameters after it, in their
// order here.
QString TestNotificationServer::GetServerInformation(QString& vendor, QString& version,
                                                     QString& specVersion) {
  vendor = QStringLiteral("Tickvale tests");
  version = QStringLiteral("1");
  specVersion = QStringLiteral("1.2");
  return name;
}

void TestNotificationServer::emitSignal(const QString& name, const QVariantList& arguments) {
  QDBusMessage signal = QDBusMessage::createSignal(kPath, kService, name);
  signal.setArguments(arguments);
  _bus.send(signal);
}

}  // namespace tickvale::testing
