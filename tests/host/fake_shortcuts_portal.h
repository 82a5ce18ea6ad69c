#pragma once

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QObject>
#include <QTimer>
#include <QVariantMap>

#include <vector>

namespace tickvale::testing {

// A shortcut as the portal takes it, (sa{sv}).
struct FakeShortcut {
  QString id;
  QVariantMap properties;
};

inline QDBusArgument& operator<<(QDBusArgument& argument, const FakeShortcut& shortcut) {
  argument.beginStructure();
  argument << shortcut.id << shortcut.properties;
  argument.endStructure();
  return argument;
}

inline const QDBusArgument& operator>>(const QDBusArgument& argument, FakeShortcut& shortcut) {
  argument.beginStructure();
  argument >> shortcut.id >> shortcut.properties;
  argument.endStructure();
  return argument;
}

}  // namespace tickvale::testing

Q_DECLARE_METATYPE(tickvale::testing::FakeShortcut)

namespace tickvale::testing {

// The desktop portal's GlobalShortcuts interface on its own connection, answering as the real
// one does: each call returns a request path built from the caller's name and its handle
// token, and the outcome follows as that request's Response signal. The desktop's keys for
// every bound shortcut are Ctrl+Alt+R.
class FakeShortcutsPortal : public QObject, protected QDBusContext {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.GlobalShortcuts")

 public:
  inline static const QString kPath = QStringLiteral("/org/freedesktop/portal/desktop");

  FakeShortcutsPortal()
      : _bus(QDBusConnection::connectToBus(QDBusConnection::SessionBus, "fake-shortcuts")) {
    qDBusRegisterMetaType<FakeShortcut>();
    qDBusRegisterMetaType<QList<FakeShortcut>>();
    _bus.registerObject(kPath, this,
                        QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllSignals);
    _registered = _bus.registerService(QStringLiteral("org.freedesktop.portal.Desktop"));
  }
  ~FakeShortcutsPortal() override {
    _bus.unregisterService(QStringLiteral("org.freedesktop.portal.Desktop"));
    _bus.unregisterObject(kPath);
    QDBusConnection::disconnectFromBus("fake-shortcuts");
  }

  bool registered() const { return _registered; }
  const std::vector<FakeShortcut>& bound() const { return _bound; }

  // The user pressing the keys of a bound shortcut.
  void press(const QString& id, const QString& activationToken) {
    emit Activated(QDBusObjectPath(_session), id, 1234,
                   {{QStringLiteral("activation_token"), activationToken}});
  }

 public slots:
  QDBusObjectPath CreateSession(const QVariantMap& options) {
    _session = kPath + QStringLiteral("/session/") + senderPart() + u'/' +
               options.value(QStringLiteral("session_handle_token")).toString();
    return respond(options, {{QStringLiteral("session_handle"), _session}});
  }

  QDBusObjectPath BindShortcuts(const QDBusObjectPath& session,
                                const QList<tickvale::testing::FakeShortcut>& shortcuts,
                                const QString&, const QVariantMap& options) {
    if (session.path() != _session) {
      sendErrorReply(QDBusError::InvalidArgs, QStringLiteral("No such session"));
      return {};
    }
    QList<FakeShortcut> given;
    for (const FakeShortcut& shortcut : shortcuts) {
      _bound.push_back(shortcut);
      given.append({shortcut.id, {{QStringLiteral("trigger_description"), "Ctrl+Alt+R"}}});
    }
    return respond(options, {{QStringLiteral("shortcuts"), QVariant::fromValue(given)}});
  }

 signals:
  void Activated(const QDBusObjectPath& session, const QString& shortcutId, qulonglong timestamp,
                 const QVariantMap& options);

 private:
  QString senderPart() const { return message().service().mid(1).replace(u'.', u'_'); }

  // The request's path now; its Response once the reply is on its way.
  QDBusObjectPath respond(const QVariantMap& options, const QVariantMap& results) {
    const QString request = kPath + QStringLiteral("/request/") + senderPart() + u'/' +
                            options.value(QStringLiteral("handle_token")).toString();
    QTimer::singleShot(0, this, [this, request, results] {
      QDBusMessage response = QDBusMessage::createSignal(
          request, QStringLiteral("org.freedesktop.portal.Request"), QStringLiteral("Response"));
      response << 0u << results;
      _bus.send(response);
    });
    return QDBusObjectPath(request);
  }

  QDBusConnection _bus;
  bool _registered = false;
  QString _session;
  std::vector<FakeShortcut> _bound;
};

}  // namespace tickvale::testing
