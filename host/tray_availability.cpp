#include "host/tray_availability.h"

#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QDBusVariant>
#include <QPointer>

#include <qcoro/qcorodbuspendingcall.h>

#include "engine/detached_task.h"

namespace tickvale {
namespace {

const QString kWatcherPath = QStringLiteral("/StatusNotifierWatcher");

}  // namespace

TrayAvailability::TrayAvailability(QDBusConnection bus, QObject* parent)
    : QObject(parent),
      _bus(std::move(bus)),
      _watcher(kWatcherService, _bus, QDBusServiceWatcher::WatchForOwnerChange) {
  connect(&_watcher, &QDBusServiceWatcher::serviceOwnerChanged, this,
          &TrayAvailability::onHostsChanged);
  // Without a service name, as with the notification signals: naming one looks its owner up
  // with a blocking call.
  _bus.connect(QString(), kWatcherPath, kWatcherService,
               QStringLiteral("StatusNotifierHostRegistered"), this, SLOT(onHostsChanged()));
  _bus.connect(QString(), kWatcherPath, kWatcherService,
               QStringLiteral("StatusNotifierHostUnregistered"), this, SLOT(onHostsChanged()));
  onHostsChanged();
}

void TrayAvailability::onHostsChanged() {
  runDetached(check(), QStringLiteral("checking for a tray"));
}

QCoro::Task<> TrayAvailability::check() {
  const quint64 thisCheck = ++_checks;
  QDBusMessage call = QDBusMessage::createMethodCall(
      kWatcherService, kWatcherPath, QStringLiteral("org.freedesktop.DBus.Properties"),
      QStringLiteral("Get"));
  call.setAutoStartService(false);
  call << kWatcherService << QStringLiteral("IsStatusNotifierHostRegistered");
  QPointer<TrayAvailability> self(this);
  const QDBusMessage reply = co_await _bus.asyncCall(call);
  // Only the latest check speaks: an older answer may predate the change that started it.
  if (!self || thisCheck != _checks) co_return;
  _available = reply.type() == QDBusMessage::ReplyMessage &&
               reply.arguments().value(0).value<QDBusVariant>().variant().toBool();
  _hasChecked = true;
  emit checked();
}

}  // namespace tickvale
