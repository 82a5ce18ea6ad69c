#include "host/single_instance.h"

#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QPointer>

#include <qcoro/qcorodbuspendingcall.h>

namespace tickvale {
namespace {

const QString kInterface = QStringLiteral("org.freedesktop.Application");
// RequestName: fail rather than wait in the queue; answers 1 when the name is now ours and 4
// when it already was.
constexpr uint kDoNotQueue = 0x4;
constexpr uint kPrimaryOwner = 1;
constexpr uint kAlreadyOwner = 4;
// The platform-data keys of org.freedesktop.Application for Wayland and X11 launches.
const QString kActivationTokenKey = QStringLiteral("activation-token");
const QString kStartupIdKey = QStringLiteral("desktop-startup-id");

QString activationTokenOf(const QVariantMap& platformData) {
  const QString token = platformData.value(kActivationTokenKey).toString();
  return token.isEmpty() ? platformData.value(kStartupIdKey).toString() : token;
}

}  // namespace

SingleInstance::SingleInstance(QDBusConnection bus, QObject* parent)
    : QObject(parent), _bus(std::move(bus)) {}

SingleInstance::~SingleInstance() {
  if (_registered) _bus.unregisterObject(kObjectPath);
}

QCoro::Task<bool> SingleInstance::claim() {
  if (!_bus.isConnected()) co_return true;
  // Registered before the name is taken, so a caller who sees the name also finds the object.
  _registered = _bus.registerObject(kObjectPath, this, QDBusConnection::ExportScriptableSlots);
  QDBusMessage request = QDBusMessage::createMethodCall(
      QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
      QStringLiteral("org.freedesktop.DBus"), QStringLiteral("RequestName"));
  request << kServiceName << kDoNotQueue;
  QPointer<SingleInstance> self(this);
  const QDBusMessage reply = co_await _bus.asyncCall(request);
  if (!self) co_return false;
  if (reply.type() != QDBusMessage::ReplyMessage) co_return true;
  const uint answer = reply.arguments().value(0).toUInt();
  co_return answer == kPrimaryOwner || answer == kAlreadyOwner;
}

bool SingleInstance::tellRunningStoreChanged() {
  QDBusMessage call = QDBusMessage::createMethodCall(kServiceName, kObjectPath, kInterface,
                                                     QStringLiteral("ActivateAction"));
  call << kStoreChangedAction << QVariantList() << QVariantMap();
  // Telling must not start a Tickvale that is not running: it reads the store when it starts.
  call.setAutoStartService(false);
  // A command run from a terminal, with no window to keep responsive.
  constexpr int kAnswerWithinMs = 3000;
  return _bus.call(call, QDBus::Block, kAnswerWithinMs).type() == QDBusMessage::ReplyMessage;
}

QCoro::Task<bool> SingleInstance::activateRunning(bool quickAdd, QString activationToken) {
  QDBusMessage call = QDBusMessage::createMethodCall(
      kServiceName, kObjectPath, kInterface,
      quickAdd ? QStringLiteral("ActivateAction") : QStringLiteral("Activate"));
  if (quickAdd) call << kQuickAddAction << QVariantList();
  QVariantMap platformData;
  if (!activationToken.isEmpty()) {
    // Both keys: the running process knows which kind of display it is on.
    platformData.insert(kActivationTokenKey, activationToken);
    platformData.insert(kStartupIdKey, activationToken);
  }
  call << platformData;
  const QDBusMessage reply = co_await _bus.asyncCall(call);
  co_return reply.type() == QDBusMessage::ReplyMessage;
}

void SingleInstance::Activate(const QVariantMap& platformData) {
  emit activationRequested(false, activationTokenOf(platformData));
}

void SingleInstance::Open(const QStringList&, const QVariantMap& platformData) {
  emit activationRequested(false, activationTokenOf(platformData));
}

void SingleInstance::ActivateAction(const QString& actionName, const QVariantList&,
                                    const QVariantMap& platformData) {
  if (actionName == kStoreChangedAction) {
    emit storeChanged();
    return;
  }
  // Unknown actions still bring the window forward rather than doing nothing visible.
  emit activationRequested(actionName == kQuickAddAction, activationTokenOf(platformData));
}

}  // namespace tickvale
