#pragma once

#include <QDBusConnection>
#include <QObject>
#include <QStringList>

namespace tickvale::testing {

// A desktop's tray on the test's session bus: the StatusNotifierWatcher with one host
// registered, as a panel that shows tray icons provides it. It keeps the names items registered
// under, and its connection calls them as the panel would.
class TestStatusNotifierWatcher : public QObject {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "org.kde.StatusNotifierWatcher")
  Q_PROPERTY(bool IsStatusNotifierHostRegistered READ isHostRegistered SCRIPTABLE true)

 public:
  TestStatusNotifierWatcher();
  ~TestStatusNotifierWatcher() override;

  bool ownsName() const { return _ownsName; }
  bool isHostRegistered() const { return true; }
  const QStringList& registeredItems() const { return _registeredItems; }
  QDBusConnection& bus() { return _bus; }

 public slots:
  // Tray icons register here; this tray shows nothing, so it only notes them.
  Q_SCRIPTABLE void RegisterStatusNotifierItem(const QString& service);

 private:
  QDBusConnection _bus;
  bool _ownsName = false;
  QStringList _registeredItems;
};

}  // namespace tickvale::testing
