#pragma once

#include <QDBusConnection>
#include <QDBusObjectPath>
#include <QObject>
#include <QString>
#include <QVariantMap>

#include <chrono>
#include <optional>

#include <qcoro/qcorotask.h>

namespace tickvale {

// One answer of the desktop portal: a call returns a request object, which later sends
// Response(code, results). The object's path is known before the call, so the signal is
// listened for first and cannot be missed. Listened for without a service name, which QtDBus
// would look up with a blocking call; the sender is checked against the one that answered.
class PortalRequest : public QObject {
  Q_OBJECT

 public:
  // The request path for a call made with this handle_token on that connection.
  PortalRequest(QDBusConnection bus, const QString& handleToken);
  ~PortalRequest() override;

  // The results of a successful response (code 0) from portal, the unique name that answered
  // the call; none on refusal, error or timeout.
  QCoro::Task<std::optional<QVariantMap>> results(QString portal,
                                                  std::chrono::milliseconds timeout);

 signals:
  void responded(uint code, const QVariantMap& results, const QString& sender);

 private slots:
  void onResponse(uint code, const QVariantMap& results, const QDBusMessage& message);

 private:
  QDBusConnection _bus;
  QString _path;
};

// The desktop-wide "Quick reminder" shortcut, bound through the GlobalShortcuts portal where the
// desktop has it (KDE Plasma 5.27+, newer GNOME): the desktop suggests Ctrl+Alt+R, lets the user
// choose another in its own dialog, and reports each press.
class QuickAddShortcut : public QObject {
  Q_OBJECT

 public:
  static inline const QString kShortcutId = QStringLiteral("quick-add");
  static inline const QString kPreferredTrigger = QStringLiteral("CTRL+ALT+r");
  static constexpr std::chrono::milliseconds kPortalTimeout{30'000};

  explicit QuickAddShortcut(QDBusConnection bus, QObject* parent = nullptr);
  ~QuickAddShortcut() override;

  // Creates the portal session and binds the shortcut, described in the interface language.
  // Once is enough; a later description changes nothing.
  void bind(const QString& description);

  // False until the portal has bound it, and for good where there is no such portal.
  bool isBound() const { return _bound; }
  // The keys as the desktop names them ("Ctrl+Alt+R"); empty when it gave none.
  const QString& trigger() const { return _trigger; }

 signals:
  void boundChanged();
  // A press, with the token that lets the window come forward.
  void activated(const QString& activationToken);

 private slots:
  void onActivated(const QDBusObjectPath& session, const QString& shortcutId, qulonglong timestamp,
                   const QVariantMap& options, const QDBusMessage& message);

 private:
  QCoro::Task<> bindWithPortal(QString description);
  // Calls method with arguments and the options last, and waits for the request's response.
  QCoro::Task<std::optional<QVariantMap>> callPortal(const QString& method, QVariantList arguments,
                                                     QVariantMap options);

  QDBusConnection _bus;
  bool _binding = false;
  bool _bound = false;
  QString _session;
  QString _portal;  // the portal's unique name, once it answered
  QString _trigger;
  quint64 _tokens = 0;
};

}  // namespace tickvale
