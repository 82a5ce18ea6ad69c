#include "host/notification_daemon.h"

#include <QCoreApplication>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QDBusVariant>
#include <QDeadlineTimer>
#include <QPointer>
#include <QSet>

#include <algorithm>

#include <qcoro/qcorodbuspendingcall.h>

#include "engine/detached_task.h"
#include "host/desktop_id.h"

namespace tickvale {
namespace {

const QString kPath = QStringLiteral("/org/freedesktop/Notifications");
const QString kInterface = QStringLiteral("org.freedesktop.Notifications");
const QString kPropertiesInterface = QStringLiteral("org.freedesktop.DBus.Properties");
const QString kInhibited = QStringLiteral("Inhibited");
const QString kBodyClickAction = QStringLiteral("default");
constexpr uchar kNormalUrgency = 1;
constexpr uchar kCriticalUrgency = 2;
constexpr int kServerDefaultTimeout = -1;
constexpr int kNeverExpires = 0;
constexpr int kCloseOnQuitBudgetMs = 500;
// How long each look for the ids of posts still on their way waits, within that budget.
constexpr int kQuitWaitSliceMs = 10;

// Servers that drop buttons beyond a fixed number without saying so.
std::optional<int> maxButtonsOf(const QString& serverName) {
  if (serverName == u"gnome-shell") return 3;
  return std::nullopt;
}

// GNOME Shell takes every notification but a critical one off the screen after a while,
// whatever timeout it is sent with.
bool expiresAllButCritical(const QString& serverName) { return serverName == u"gnome-shell"; }

// The body click and the first maxButtons buttons; the buttons come in order of importance.
QStringList withButtonLimit(const QStringList& actions, std::optional<int> maxButtons) {
  if (!maxButtons) return actions;
  QStringList kept;
  int buttons = 0;
  for (qsizetype i = 0; i + 1 < actions.size(); i += 2) {
    const bool isButton = actions[i] != kBodyClickAction;
    if (isButton && buttons == *maxButtons) continue;
    if (isButton) ++buttons;
    kept << actions[i] << actions[i + 1];
  }
  return kept;
}

}  // namespace

NotificationDaemon::NotificationDaemon(QDBusConnection bus, Files files, QObject* parent)
    : QObject(parent),
      _bus(std::move(bus)),
      _serverWatcher(kService, _bus, QDBusServiceWatcher::WatchForOwnerChange),
      _stateFile(std::move(files.state)),
      _chimeFile(std::move(files.chime)) {
  // Subscribed without a service name: naming one would make QtDBus look its owner up with a
  // blocking call. The sender is checked against the server's own replies instead.
  _bus.connect(QString(), kPath, kInterface, QStringLiteral("ActionInvoked"), this,
               SLOT(onActionInvoked(uint, QString, QDBusMessage)));
  _bus.connect(QString(), kPath, kInterface, QStringLiteral("NotificationClosed"), this,
               SLOT(onNotificationClosed(uint, uint, QDBusMessage)));
  _bus.connect(QString(), kPath, kInterface, QStringLiteral("ActivationToken"), this,
               SLOT(onActivationToken(uint, QString, QDBusMessage)));
  _bus.connect(QString(), kPath, kInterface, QStringLiteral("NotificationReplied"), this,
               SLOT(onNotificationReplied(uint, QString, QDBusMessage)));
  _bus.connect(QString(), kPath, kPropertiesInterface, QStringLiteral("PropertiesChanged"), this,
               SLOT(onPropertiesChanged(QString, QVariantMap, QStringList, QDBusMessage)));
  connect(&_serverWatcher, &QDBusServiceWatcher::serviceOwnerChanged, this,
          [this](const QString&, const QString& oldOwner, const QString& newOwner) {
            onServerChanged(oldOwner, newOwner);
          });
  const DeliveredNotificationsFile::Contents previous = _stateFile.read();
  if (!previous.entries.empty()) _previousHost = previous;
  for (const DeliveredNotificationsFile::Entry& entry : previous.entries) {
    _shown.insert(entry.request.identifier, Shown{entry.request, entry.actions, entry.serverId});
  }
  runDetached(readServer(), QStringLiteral("reading the notification server"));
}

QDBusMessage NotificationDaemon::serverCall(const QString& method) const {
  return QDBusMessage::createMethodCall(kService, kPath, kInterface, method);
}

QDBusMessage NotificationDaemon::busCall(const QString& method) {
  return QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.DBus"),
                                        QStringLiteral("/org/freedesktop/DBus"),
                                        QStringLiteral("org.freedesktop.DBus"), method);
}

QCoro::Task<bool> NotificationDaemon::isAvailable() {
  const QDBusMessage reply = co_await _bus.asyncCall(serverCall(QStringLiteral("GetCapabilities")));
  co_return reply.type() == QDBusMessage::ReplyMessage;
}

QCoro::Task<> NotificationDaemon::readServer() {
  const quint64 epoch = _serverEpoch;
  if (_readingServerOfEpoch == epoch) co_return;
  _readingServerOfEpoch = epoch;
  QPointer<NotificationDaemon> self(this);
  const QDBusMessage capabilities =
      co_await _bus.asyncCall(serverCall(QStringLiteral("GetCapabilities")));
  QDBusMessage information;
  QDBusMessage inhibited;
  if (self && capabilities.type() == QDBusMessage::ReplyMessage) {
    QDBusMessage informationCall = serverCall(QStringLiteral("GetServerInformation"));
    informationCall.setAutoStartService(false);
    information = co_await _bus.asyncCall(informationCall);
  }
  if (self && capabilities.type() == QDBusMessage::ReplyMessage) {
    // Servers without do-not-disturb answer with an error: not inhibited.
    QDBusMessage inhibitedCall = QDBusMessage::createMethodCall(
        kService, kPath, kPropertiesInterface, QStringLiteral("Get"));
    inhibitedCall << kInterface << kInhibited;
    inhibitedCall.setAutoStartService(false);
    inhibited = co_await _bus.asyncCall(inhibitedCall);
  }
  // What ties the ids to this very server: the bus, and the server's process on it.
  QDBusMessage busId;
  QDBusMessage serverPid;
  if (self && capabilities.type() == QDBusMessage::ReplyMessage) {
    busId = co_await _bus.asyncCall(busCall(QStringLiteral("GetId")));
  }
  if (self && capabilities.type() == QDBusMessage::ReplyMessage) {
    QDBusMessage pidCall = busCall(QStringLiteral("GetConnectionUnixProcessID"));
    pidCall << capabilities.service();
    serverPid = co_await _bus.asyncCall(pidCall);
  }
  if (!self || _readingServerOfEpoch != epoch) co_return;
  _readingServerOfEpoch.reset();
  if (epoch != _serverEpoch || capabilities.type() != QDBusMessage::ReplyMessage) co_return;

  _serverName = capabilities.service();
  _busId = busId.arguments().value(0).toString();
  _serverPid = serverPid.arguments().value(0).toUInt();
  const QStringList names = capabilities.arguments().value(0).toStringList();
  _server = ServerTraits{
      .bodyMarkup = names.contains(QStringLiteral("body-markup")),
      .playsSounds = names.contains(QStringLiteral("sound")),
      .maxButtons = maxButtonsOf(information.arguments().value(0).toString()),
      .expiresAllButCritical = expiresAllButCritical(information.arguments().value(0).toString()),
      .inlineReply = names.contains(QStringLiteral("inline-reply")),
      .inhibited = inhibited.type() == QDBusMessage::ReplyMessage &&
                   qvariant_cast<QDBusVariant>(inhibited.arguments().value(0)).variant().toBool(),
  };
  adoptPreviousHost();
  postUnposted();
}

void NotificationDaemon::adoptPreviousHost() {
  const std::optional<DeliveredNotificationsFile::Contents> previous =
      std::exchange(_previousHost, std::nullopt);
  if (!previous) return;
  // Unique bus names are never reused while a bus runs, but start again with a new bus: the
  // same name on the same bus, held by the same process, is the server that knows these ids.
  const bool sameServer = previous->serverName == _serverName && !_busId.isEmpty() &&
                          previous->busId == _busId && _serverPid != 0 &&
                          previous->serverPid == _serverPid;
  if (!sameServer) {
    for (Shown& shown : _shown) shown.serverId = 0;
  }
  saveState();
}

void NotificationDaemon::postUnposted() {
  QList<Shown> unposted;
  for (const Shown& shown : std::as_const(_shown)) {
    if (shown.serverId == 0 && !shown.posting) unposted.append(shown);
  }
  // In the order they were asked for, so they stack on screen as they would have.
  std::sort(unposted.begin(), unposted.end(),
            [](const Shown& a, const Shown& b) { return a.generation < b.generation; });
  for (const Shown& shown : unposted) {
    runDetached(notify(shown.request, shown.actions, false), QStringLiteral("posting again"));
  }
}

void NotificationDaemon::onServerChanged(const QString& oldOwner, const QString& newOwner) {
  if (!oldOwner.isEmpty()) {
    // Ids of a server that went away mean nothing to its successor; replacing or closing by
    // them could touch another program's notification. What it showed is posted again.
    ++_serverEpoch;
    _serverName.clear();
    _server.reset();
    for (Shown& shown : _shown) {
      shown.serverId = 0;
      shown.posting = false;
    }
    saveState();
  }
  if (!newOwner.isEmpty()) runDetached(readServer(), QStringLiteral("reading the new server"));
}

void NotificationDaemon::show(const NotificationRequest& request, const QStringList& actions,
                              bool withChime) {
  // Nobody would answer its buttons.
  if (_quitting) return;
  runDetached(notify(request, actions, withChime), QStringLiteral("showing a notification"));
}

QDBusMessage NotificationDaemon::notifyCall(const NotificationRequest& request,
                                            const QStringList& actions, uint replacesId,
                                            bool withChime) const {
  const bool critical = request.keepOnScreen && _server->expiresAllButCritical;
  QVariantMap hints{
      {QStringLiteral("desktop-entry"), kDesktopId},
      {QStringLiteral("urgency"),
       QVariant::fromValue(critical ? kCriticalUrgency : kNormalUrgency)},
  };
  // Resident: a button press does not take it away either, where the server would.
  if (request.keepOnScreen) hints.insert(QStringLiteral("resident"), true);
  if (withChime && !_chimeFile.isEmpty()) {
    hints.insert(QStringLiteral("sound-file"), _chimeFile);
  } else {
    // The host plays its own chime, so the user hears one sound, not two.
    hints.insert(QStringLiteral("suppress-sound"), true);
  }
  QDBusMessage call = serverCall(QStringLiteral("Notify"));
  call << QStringLiteral("Tickvale") << replacesId << kDesktopId << request.title
       << formatBody(request) << withButtonLimit(actions, _server->maxButtons) << hints
       << (request.keepOnScreen ? kNeverExpires : kServerDefaultTimeout);
  return call;
}

QCoro::Task<> NotificationDaemon::notify(NotificationRequest request, QStringList actions,
                                         bool withChime) {
  QPointer<NotificationDaemon> self(this);
  const quint64 epoch = _serverEpoch;
  const quint64 generation = ++_generation;
  Shown& entry = _shown[request.identifier];
  const uint replacesId = entry.serverId;
  entry = Shown{request, actions, replacesId, generation, _server.has_value()};
  saveState();
  if (!_server) {
    // Posted once the server has answered; asking again covers a server started on demand.
    runDetached(readServer(), QStringLiteral("reading the notification server"));
    co_return;
  }

  const QDBusMessage reply =
      co_await _bus.asyncCall(notifyCall(request, actions, replacesId, withChime));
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
  saveState();
}

void NotificationDaemon::withdraw(const QString& identifier) {
  const auto it = _shown.find(identifier);
  if (it == _shown.end()) return;
  const uint serverId = it->serverId;
  _shown.erase(it);
  saveState();
  if (serverId != 0) closeOnServer(serverId);
}

QDBusMessage NotificationDaemon::closeCall(uint serverId) const {
  QDBusMessage call = serverCall(QStringLiteral("CloseNotification"));
  // Closing needs no server to be started for it.
  call.setAutoStartService(false);
  call << serverId;
  return call;
}

void NotificationDaemon::closeOnServer(uint serverId) { _bus.asyncCall(closeCall(serverId)); }

void NotificationDaemon::closeAllBeforeQuit() {
  // Waited for, within a budget: the process ends right after, and unsent calls would be lost.
  // Events run during each wait: the server's closings and the ids of posts still on their way
  // change what is shown meanwhile, so each round looks afresh, and nothing new is shown.
  _quitting = true;
  const QDeadlineTimer deadline(kCloseOnQuitBudgetMs);
  QSet<uint> closed;
  while (!_serverName.isEmpty() && !deadline.hasExpired()) {
    const auto open = std::find_if(_shown.cbegin(), _shown.cend(), [&](const Shown& shown) {
      return shown.serverId != 0 && !closed.contains(shown.serverId);
    });
    if (open != _shown.cend()) {
      closed.insert(open->serverId);
      _bus.call(closeCall(open->serverId), QDBus::BlockWithGui,
                int(std::max<qint64>(1, deadline.remainingTime())));
      continue;
    }
    const bool posting = std::any_of(_shown.cbegin(), _shown.cend(),
                                     [](const Shown& shown) { return shown.posting; });
    if (!posting) break;
    QCoreApplication::processEvents(QEventLoop::AllEvents, kQuitWaitSliceMs);
  }
  _shown.clear();
  _stateFile.remove();
}

QStringList NotificationDaemon::shownIdentifiers() const { return _shown.keys(); }

void NotificationDaemon::saveState() const {
  DeliveredNotificationsFile::Contents contents{_serverName, {}, _busId, _serverPid};
  for (const Shown& shown : _shown) {
    contents.entries.push_back({shown.request, shown.actions, shown.serverId});
  }
  _stateFile.write(contents);
}

bool NotificationDaemon::isFromServer(const QDBusMessage& message) const {
  return !_serverName.isEmpty() && message.service() == _serverName;
}

void NotificationDaemon::onActivationToken(uint serverId, const QString& token,
                                           const QDBusMessage& message) {
  if (isFromServer(message)) _activationTokens.insert(serverId, token);
}

void NotificationDaemon::onPropertiesChanged(const QString& interface, const QVariantMap& changed,
                                             const QStringList&, const QDBusMessage& message) {
  if (!_server || interface != kInterface || !isFromServer(message)) return;
  if (changed.contains(kInhibited)) _server->inhibited = changed.value(kInhibited).toBool();
}

void NotificationDaemon::onActionInvoked(uint serverId, const QString& actionKey,
                                         const QDBusMessage& message) {
  if (!isFromServer(message)) return;
  const QString token = _activationTokens.take(serverId);
  for (const Shown& shown : std::as_const(_shown)) {
    if (shown.serverId == serverId && serverId != 0) {
      emit actionInvoked(shown.request.reminderId, actionKey, token);
      return;
    }
  }
}

void NotificationDaemon::onNotificationReplied(uint serverId, const QString& text,
                                               const QDBusMessage& message) {
  if (!isFromServer(message) || serverId == 0) return;
  for (const Shown& shown : std::as_const(_shown)) {
    if (shown.serverId == serverId) {
      emit replied(shown.request.reminderId, text);
      return;
    }
  }
}

void NotificationDaemon::onNotificationClosed(uint serverId, uint, const QDBusMessage& message) {
  if (serverId == 0 || !isFromServer(message)) return;
  for (auto it = _shown.begin(); it != _shown.end(); ++it) {
    if (it->serverId != serverId) continue;
    if (it->posting) {
      // What closed is the notification its replacement, still on its way, was to replace:
      // the replacement stays wanted and takes the id the server gives it.
      it->serverId = 0;
    } else {
      _shown.erase(it);
    }
    saveState();
    return;
  }
}

QString NotificationDaemon::formatBody(const NotificationRequest& request) const {
  if (!_server->bodyMarkup) {
    return request.subtitle.isEmpty() ? request.body : request.subtitle + u'\n' + request.body;
  }
  // Titles are the user's own text: with markup on, "<" or "&" in them must stay literal.
  const QString body = request.body.toHtmlEscaped();
  if (request.subtitle.isEmpty()) return body;
  return QStringLiteral("<b>") + request.subtitle.toHtmlEscaped() + QStringLiteral("</b>\n") + body;
}

}  // namespace tickvale
