#include "host/notification_daemon.h"

#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QPointer>

#include <qcoro/qcorodbuspendingcall.h>

namespace tickvale {
namespace {

const QString kPath = QStringLiteral("/org/freedesktop/Notifications");
const QString kInterface = QStringLiteral("org.freedesktop.Notifications");
constexpr uchar kNormalUrgency = 1;
constexpr int kServerDefaultTimeout = -1;

}  // namespace

NotificationDaemon::NotificationDaemon(QDBusConnection bus, QObject* parent)
    : QObject(parent),
      _bus(std::move(bus)),
      _serverWatcher(kService, _bus, QDBusServiceWatcher::WatchForOwnerChange) {
  // Subscribed without a service name: naming one would make QtDBus look its owner up with a
  // blocking call. The sender is checked against the server's own replies instead.
  _bus.connect(QString(), kPath, kInterface, QStringLiteral("ActionInvoked"), this,
               SLOT(onActionInvoked(uint, QString, QDBusMessage)));
  _bus.connect(QString(), kPath, kInterface, QStringLiteral("NotificationClosed"), this,
               SLOT(onNotificationClosed(uint, uint, QDBusMessage)));
  connect(&_serverWatcher, &QDBusServiceWatcher::serviceOwnerChanged, this,
          [this](const QString&, const QString& oldOwner, const QString& newOwner) {
            onServerChanged(oldOwner, newOwner);
          });
  readCapabilities();
}

QDBusMessage NotificationDaemon::serverCall(const QString& method) const {
  return QDBusMessage::createMethodCall(kService, kPath, kInterface, method);
}

QCoro::Task<bool> NotificationDaemon::isAvailable() {
  const QDBusMessage reply = co_await _bus.asyncCall(serverCall(QStringLiteral("GetCapabilities")));
  co_return reply.type() == QDBusMessage::ReplyMessage;
}

QCoro::Task<> NotificationDaemon::readCapabilities() {
  QPointer<NotificationDaemon> self(this);
  const quint64 epoch = _serverEpoch;
  const QDBusMessage reply = co_await _bus.asyncCall(serverCall(QStringLiteral("GetCapabilities")));
  if (!self || epoch != _serverEpoch || reply.type() != QDBusMessage::ReplyMessage) co_return;
  _serverName = reply.service();
  const QStringList capabilities = reply.arguments().value(0).toStringList();
  _bodyMarkup = capabilities.contains(QStringLiteral("body-markup"));
  postUnposted();
}

void NotificationDaemon::postUnposted() {
  QList<Shown> unposted;
  for (const Shown& shown : std::as_const(_shown)) {
    if (shown.serverId == 0 && !shown.posting) unposted.append(shown);
  }
  for (const Shown& shown : unposted) notify(shown.request, shown.actions);
}

void NotificationDaemon::onServerChanged(const QString& oldOwner, const QString& newOwner) {
  if (!oldOwner.isEmpty()) {
    // Ids of a server that went away mean nothing to its successor; replacing or closing by
    // them could touch another program's notification. What it showed is posted again.
    ++_serverEpoch;
    _serverName.clear();
    for (Shown& shown : _shown) {
      shown.serverId = 0;
      shown.posting = false;
    }
    _bodyMarkup = false;
  }
  if (!newOwner.isEmpty()) readCapabilities();
}

void NotificationDaemon::show(const NotificationRequest& request, const QStringList& actions) {
  notify(request, actions);
}

QCoro::Task<> NotificationDaemon::notify(NotificationRequest request, QStringList actions) {
  QPointer<NotificationDaemon> self(this);
  const quint64 epoch = _serverEpoch;
  const quint64 generation = ++_generation;
  Shown& entry = _shown[request.identifier];
  const uint replacesId = entry.serverId;
  entry = Shown{request, actions, replacesId, generation, true};

  QDBusMessage call = serverCall(QStringLiteral("Notify"));
  const QVariantMap hints{
      {QStringLiteral("desktop-entry"), QStringLiteral("tickvale")},
      {QStringLiteral("urgency"), QVariant::fromValue(kNormalUrgency)},
      // The host plays its own chime, so the user hears one sound, not two.
      {QStringLiteral("suppress-sound"), true},
  };
  call << QStringLiteral("Tickvale") << replacesId << QStringLiteral("tickvale") << request.title
       << formatBody(request) << actions << hints << kServerDefaultTimeout;
  const QDBusMessage reply = co_await _bus.asyncCall(call);
  if (!self || epoch != _serverEpoch) co_return;

  const auto current = _shown.find(request.identifier);
  const bool stillWanted = current != _shown.end() && current->generation == generation;
  if (reply.type() != QDBusMessage::ReplyMessage) {
    // No server took it: kept, and posted when one owns the name.
    if (stillWanted) current->posting = false;
    co_return;
  }
  _serverName = reply.service();
  const uint serverId = reply.arguments().value(0).toUInt();
  if (!stillWanted) {
    // Withdrawn or replaced while the server was still answering.
    const bool reusedByNewer = current != _shown.end() && current->serverId == serverId;
    if (!reusedByNewer) closeOnServer(serverId);
    co_return;
  }
  current->serverId = serverId;
  current->posting = false;
}

void NotificationDaemon::withdraw(const QString& identifier) {
  const auto it = _shown.find(identifier);
  if (it == _shown.end()) return;
  const uint serverId = it->serverId;
  _shown.erase(it);
  if (serverId != 0) closeOnServer(serverId);
}

void NotificationDaemon::closeOnServer(uint serverId) {
  QDBusMessage call = serverCall(QStringLiteral("CloseNotification"));
  // Closing needs no server to be started for it.
  call.setAutoStartService(false);
  call << serverId;
  _bus.asyncCall(call);
}

QStringList NotificationDaemon::shownIdentifiers() const { return _shown.keys(); }

bool NotificationDaemon::isFromServer(const QDBusMessage& message) const {
  return !_serverName.isEmpty() && message.service() == _serverName;
}

void NotificationDaemon::onActionInvoked(uint serverId, const QString& actionKey,
                                         const QDBusMessage& message) {
  if (!isFromServer(message)) return;
  for (const Shown& shown : std::as_const(_shown)) {
    if (shown.serverId == serverId && serverId != 0) {
      emit actionInvoked(shown.request.reminderId, actionKey);
      return;
    }
  }
}

void NotificationDaemon::onNotificationClosed(uint serverId, uint, const QDBusMessage& message) {
  if (serverId == 0 || !isFromServer(message)) return;
  for (auto it = _shown.begin(); it != _shown.end(); ++it) {
    if (it->serverId == serverId) {
      _shown.erase(it);
      return;
    }
  }
}

QString NotificationDaemon::formatBody(const NotificationRequest& request) const {
  if (!_bodyMarkup) {
    return request.subtitle.isEmpty() ? request.body : request.subtitle + u'\n' + request.body;
  }
  // Titles are the user's own text: with markup on, "<" or "&" in them must stay literal.
  const QString body = request.body.toHtmlEscaped();
  if (request.subtitle.isEmpty()) return body;
  return QStringLiteral("<b>") + request.subtitle.toHtmlEscaped() + QStringLiteral("</b>\n") + body;
}

}  // namespace tickvale
