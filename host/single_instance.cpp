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

QCoro::Task<bool> SingleInstance::activateRunning(bool quickAdd) {
  QDBusMessage call = QDBusMessage::createMethodCall(
      kServiceName, kObjectPath, kInterface,
      quickAdd ? QStringLiteral("ActivateAction") : QStringLiteral("Activate"));
  if (quickAdd) call << kQuickAddAction << QVariantList();
  call << QVariantMap();
  const QDBusMessage reply = co_await _bus.asyncCall(call);
  co_return reply.type() == QDBusMessage::ReplyMessage;
}

void SingleInstance::Activate(const QVariantMap&) { emit activationRequested(false); }

void SingleInstance::Open(const QStringList&, const QVariantMap&) {
  emit activationRequested(false);
}

void SingleInstance::ActivateAction(const QString& actionName, const QVariantList&,
                                    const QVariantMap&) {
  // Unknown actions still bring the window forward rather than doing nothing visible.
  emit activationRequested(actionName == kQuickAddAction);
}

}  // namespace tickvale
