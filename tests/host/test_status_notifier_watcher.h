#pragma once

#include <QDBusConnection>
#include <QObject>

namespace tickvale::testing {

// A desktop's tray on the test's session bus: the StatusNotifierWatcher with one host
// registered, as a panel that shows tray icons provides it.
class TestStatusNotifierWatcher : public QObject {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "org.kde.StatusNotifierWatcher")
  Q_PROPERTY(bool IsStatusNotifierHostRegistered READ isHostRegistered SCRIPTABLE true)

 public:
  TestStatusNotifierWatcher();
  ~TestStatusNotifierWatcher() override;

  bool ownsName() const { return _ownsName; }
  bool isHostRegistered() const { return true; }

 public slots:
  // Tray icons register here; this tray shows nothing, so it only accepts them.
  Q_SCRIPTABLE void RegisterStatusNotifierItem(const QString& service);

 private:
  QDBusConnection _bus;
  bool _ownsName = false;
};

}  // namespace tickvale::testing
