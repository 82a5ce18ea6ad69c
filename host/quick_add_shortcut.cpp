/*
 * Binds one global shortcut through the desktop portal and reports when it is pressed. bind starts
 * a coroutine that creates a portal session and then binds the shortcut within it. Both steps go
 * through callPortal, which subscribes to the request's Response signal, sends the call, and
 * awaits first the reply and then the signal. The portal name and session path learned on the way
 * are what onActivated later checks each signal against.
 */
#include "host/quick_add_shortcut.h"

#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QPointer>

#include <qcoro/qcorodbuspendingcall.h>
#include <qcoro/qcorosignal.h>

#include "engine/detached_task.h"

namespace tickvale {
namespace {

const QString kPortalService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString kPortalPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString kRequestInterface = QStringLiteral("org.freedesktop.portal.Request");
const QString kShortcutsInterface = QStringLiteral("org.freedesktop.portal.GlobalShortcuts");

// One shortcut as BindShortcuts takes and answers it, (sa{sv}).
struct PortalShortcut {
  QString id;
  QVariantMap properties;
};

// QtDBus derives the wire signature from what is streamed here, so the order of the two fields is
// part of the protocol and operator>> must read them in the same order.
QDBusArgument& operator<<(QDBusArgument& argument, const PortalShortcut& shortcut) {
  argument.beginStructure();
  argument << shortcut.id << shortcut.properties;
  argument.endStructure();
  return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, PortalShortcut& shortcut) {
  argument.beginStructure();
  argument >> shortcut.id >> shortcut.properties;
  argument.endStructure();
  return argument;
}

// The sender part of a request path: the unique name without its colon, dots as underscores.
QString senderPart(const QDBusConnection& bus) {
  // A connection named :1.42 gives 1_42.
  return bus.baseService().mid(1).replace(u'.', u'_');
}

}  // namespace
}  // namespace tickvale

// Specialises a Qt template, so it has to stand outside the namespace, and before the first use of
// the type in a QVariant.
Q_DECLARE_METATYPE(tickvale::PortalShortcut)

namespace tickvale {

// The path is worked out from our bus name and the token rather than taken from the reply, so the
// subscription can precede the call. For :1.42 and tickvale_1 it ends in /request/1_42/tickvale_1.
// It reads _bus, as the parameter has been moved from.
PortalRequest::PortalRequest(QDBusConnection bus, const QString& handleToken)
    : _bus(std::move(bus)),
      _path(kPortalPath + QStringLiteral("/request/") + senderPart(_bus) + u'/' + handleToken) {
  // The empty service name accepts the signal from any sender; results compares the sender
  // afterwards.
  _bus.connect(QString(), _path, kRequestInterface, QStringLiteral("Response"), this,
               SLOT(onResponse(uint, QVariantMap, QDBusMessage)));
}

PortalRequest::~PortalRequest() {
  _bus.disconnect(QString(), _path, kRequestInterface, QStringLiteral("Response"), this,
                  SLOT(onResponse(uint, QVariantMap, QDBusMessage)));
}

// Passes the D-Bus signal on as a Qt signal, which results can await, together with the sender's
// unique name.
void PortalRequest::onResponse(uint code, const QVariantMap& results, const QDBusMessage& message) {
  emit responded(code, results, message.service());
}

QCoro::Task<std::optional<QVariantMap>> PortalRequest::results(QString portal,
                                                               std::chrono::milliseconds timeout) {
  const auto response = co_await qCoro(this, &PortalRequest::responded, timeout);
  if (!response) co_return std::nullopt;
  const auto& [code, results, sender] = *response;
  // Code 0 is the portal's success; a refusal, a foreign sender and a timeout all end as no
  // result.
  if (code != 0 || sender != portal) co_return std::nullopt;
  co_return results;
}

QuickAddShortcut::QuickAddShortcut(QDBusConnection bus, QObject* parent)
    : QObject(parent), _bus(std::move(bus)) {
  // Runs once per process. QtDBus must know both types before a shortcut list can be sent.
  static const bool registered = [] {
    qDBusRegisterMetaType<PortalShortcut>();
    qDBusRegisterMetaType<QList<PortalShortcut>>();
    return true;
  }();
  Q_UNUSED(registered);
  _bus.connect(QString(), kPortalPath, kShortcutsInterface, QStringLiteral("Activated"), this,
               SLOT(onActivated(QDBusObjectPath, QString, qulonglong, QVariantMap, QDBusMessage)));
}

QuickAddShortcut::~QuickAddShortcut() {
  _bus.disconnect(
      QString(), kPortalPath, kShortcutsInterface, QStringLiteral("Activated"), this,
      SLOT(onActivated(QDBusObjectPath, QString, qulonglong, QVariantMap, QDBusMessage)));
}

void QuickAddShortcut::bind(const QString& description) {
  // The first call sets the flag, and a failed binding leaves it set, so further calls do not try
  // again.
  if (std::exchange(_binding, true)) return;
  runDetached(bindWithPortal(description), QStringLiteral("binding the quick-add shortcut"));
}

QCoro::Task<> QuickAddShortcut::bindWithPortal(QString description) {
  // Turns null when the object is destroyed, so it is tested after each await before this
  // coroutine touches a member.
  QPointer<QuickAddShortcut> self(this);
  // Arguments are named before each awaited call: GCC 12 cannot build braced ones there.
  const QVariantMap sessionOptions{
      {QStringLiteral("session_handle_token"), QStringLiteral("tickvale_quick_add")}};
  QCoro::Task<std::optional<QVariantMap>> creating =
      callPortal(QStringLiteral("CreateSession"), {}, sessionOptions);
  const std::optional<QVariantMap> session = co_await std::move(creating);
  if (!self || !session) co_return;
  const QVariant handle = session->value(QStringLiteral("session_handle"));
  // The handle may arrive as an object path or as a plain string; either way its text is kept.
  _session = handle.canConvert<QDBusObjectPath>() ? handle.value<QDBusObjectPath>().path()
                                                  : handle.toString();
  // The trigger is only a preference: the one actually assigned is read from the answer below.
  const QList<PortalShortcut> shortcuts{
      {kShortcutId,
       {{QStringLiteral("description"), description},
        {QStringLiteral("preferred_trigger"), kPreferredTrigger}}}};
  const QVariantList bindArguments{QVariant::fromValue(QDBusObjectPath(_session)),
                                   QVariant::fromValue(shortcuts), QString()};
  QCoro::Task<std::optional<QVariantMap>> binding =
      callPortal(QStringLiteral("BindShortcuts"), bindArguments, {});
  const std::optional<QVariantMap> bound = co_await std::move(binding);
  if (!self || !bound) co_return;
  QList<PortalShortcut> given;
  // A nested array of structures arrives still marshalled, so it is unpacked here through
  // operator>>.
  bound->value(QStringLiteral("shortcuts")).value<QDBusArgument>() >> given;
  for (const PortalShortcut& shortcut : given) {
    if (shortcut.id == kShortcutId) {
      _trigger = shortcut.properties.value(QStringLiteral("trigger_description")).toString();
    }
  }
  _bound = true;
  // Comes after _trigger and _bound are set, so a slot sees both new values.
  emit boundChanged();
}

QCoro::Task<std::optional<QVariantMap>> QuickAddShortcut::callPortal(const QString& method,
                                                                     QVariantList arguments,
                                                                     QVariantMap options) {
  // A fresh token per call gives each request its own path, so the answer to one step cannot be
  // taken for the other's.
  const QString token = QStringLiteral("tickvale_%1").arg(++_tokens);
  // Subscribes before the call is sent and stays alive in the coroutine frame until results has
  // finished.
  PortalRequest request(_bus, token);
  options.insert(QStringLiteral("handle_token"), token);
  QDBusMessage call =
      QDBusMessage::createMethodCall(kPortalService, kPortalPath, kShortcutsInterface, method);
  // Appends the options map as one last argument; for CreateSession it is the only one.
  call.setArguments(arguments << options);
  // The bus is not to launch a portal for this; with none running, the call returns an error.
  call.setAutoStartService(false);
  const QDBusMessage reply = co_await _bus.asyncCall(call);
  // No portal, or one without this interface: nothing is bound, and the settings say how to
  // bind the command by hand.
  if (reply.type() != QDBusMessage::ReplyMessage) co_return std::nullopt;
  // The call went to the well-known name, but signals carry the sender's unique name, so that is
  // what is kept for comparison.
  _portal = reply.service();
  co_return co_await request.results(_portal, kPortalTimeout);
}

void QuickAddShortcut::onActivated(const QDBusObjectPath& session, const QString& shortcutId,
                                   qulonglong, const QVariantMap& options,
                                   const QDBusMessage& message) {
  // Any program on the bus can emit this signal, so sender, session and shortcut must all match.
  if (message.service() != _portal || session.path() != _session || shortcutId != kShortcutId) {
    return;
  }
  emit activated(options.value(QStringLiteral("activation_token")).toString());
}

}  // namespace tickvale
