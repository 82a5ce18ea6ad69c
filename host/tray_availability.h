#pragma once

#include <QDBusConnection>
#include <QDBusServiceWatcher>
#include <QObject>

#include <qcoro/qcorotask.h>

namespace tickvale {

// Whether the desktop shows tray icons: a StatusNotifierWatcher owns its name and has a host
// registered. Tracked from bus signals and asked asynchronously, so reading it never waits on
// the tray's process (the toolkit's own check does, on every call).
class TrayAvailability : public QObject {
  Q_OBJECT

 public:
  static inline const QString kWatcherService = QStringLiteral("org.kde.StatusNotifierWatcher");

  explicit TrayAvailability(QDBusConnection bus, QObject* parent = nullptr);

  bool isAvailable() const { return _available; }
  // False until the first answer has come.
  bool hasChecked() const { return _hasChecked; }

 signals:
  void checked();

 private slots:
  void onHostsChanged();

 private:
  QCoro::Task<> check();

  QDBusConnection _bus;
  QDBusServiceWatcher _watcher;
  bool _available = false;
  bool _hasChecked = false;
  quint64 _checks = 0;
};

}  // namespace tickvale
