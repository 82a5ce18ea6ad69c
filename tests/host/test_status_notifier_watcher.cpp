/*
 * Plays the desktop's tray on the session bus: it exports the watcher object, then takes its name,
 * and notes each item that registers. The connection name is fixed, so use one instance at a time
 * in a process.
 */
#include "test_status_notifier_watcher.h"

namespace tickvale::testing {
namespace {

const QString kConnection = QStringLiteral("test-status-notifier-watcher");
const QString kService = QStringLiteral("org.kde.StatusNotifierWatcher");
const QString kPath = QStringLiteral("/StatusNotifierWatcher");

}  // namespace

TestStatusNotifierWatcher::TestStatusNotifierWatcher()
    : _bus(QDBusConnection::connectToBus(QDBusConnection::SessionBus, kConnection)) {
  _bus.registerObject(
      kPath, this,
      QDBusConnection::ExportScriptableSlots | QDBusConnection::ExportScriptableProperties);
  _ownsName = _bus.registerService(kService);
}

TestStatusNotifierWatcher::~TestStatusNotifierWatcher() {
  _bus.unregisterService(kService);
  _bus.unregisterObject(kPath);
  QDBusConnection::disconnectFromBus(kConnection);
}

// Kept in order of arrival, repeats included.
void TestStatusNotifierWatcher::RegisterStatusNotifierItem(const QString& service) {
  _registeredItems << service;
}

}  // namespace tickvale::testing
