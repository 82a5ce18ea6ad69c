#pragma once

#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QHash>
#include <QObject>
#include <QString>
#include <QVariant>

namespace tickvale::testing {

// The desktop portal's settings interface, answering on its own bus connection as the real one
// does: Read wraps the value in one variant more than SettingChanged, and a setting it does not
// hold is an error.
class FakePortal : public QObject, protected QDBusContext {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Settings")

 public:
  // Settings by "group key".
  explicit FakePortal(QHash<QString, QVariant> settings)
      : _settings(std::move(settings)),
        _bus(QDBusConnection::connectToBus(QDBusConnection::SessionBus, "fake-portal")) {
    _bus.registerObject("/org/freedesktop/portal/desktop", this,
                        QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllSignals);
    _registered = _bus.registerService("org.freedesktop.portal.Desktop");
  }
  ~FakePortal() override {
    _bus.unregisterService("org.freedesktop.portal.Desktop");
    _bus.unregisterObject("/org/freedesktop/portal/desktop");
    QDBusConnection::disconnectFromBus("fake-portal");
  }

  bool registered() const { return _registered; }

  void change(const QString& group, const QString& key, const QVariant& value) {
    _settings.insert(group + u' ' + key, value);
    emit SettingChanged(group, key, QDBusVariant(value));
  }

 public slots:
  QDBusVariant Read(const QString& group, const QString& key) {
    const auto found = _settings.constFind(group + u' ' + key);
    if (found == _settings.constEnd()) {
      sendErrorReply(QStringLiteral("org.freedesktop.portal.Error.NotFound"),
                     QStringLiteral("Requested setting not found"));
      return {};
    }
    return QDBusVariant(QVariant::fromValue(QDBusVariant(*found)));
  }

 signals:
  void SettingChanged(const QString& group, const QString& key, const QDBusVariant& value);

 private:
  QHash<QString, QVariant> _settings;
  QDBusConnection _bus;
  bool _registered = false;
};

}  // namespace tickvale::testing
