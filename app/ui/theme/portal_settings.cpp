/*
 * Subscribes to desktop settings and reads them over D-Bus, with values arriving later through the
 * event loop. An answer to read is stripped of its variants before it is handed on, while a slot
 * fed by watch gets the raw message and calls unwrapped itself.
 */
#include "ui/theme/portal_settings.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusVariant>

namespace tickvale::portal_settings {
namespace {

const QString kService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString kPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString kInterface = QStringLiteral("org.freedesktop.portal.Settings");

}  // namespace

void watch(QDBusConnection& bus, QObject* receiver, const char* slot) {
  bus.connect(QString(), kPath, kInterface, QStringLiteral("SettingChanged"), receiver, slot);
}

void read(QDBusConnection& bus, const QString& group, const QString& key, QObject* context,
          std::function<void(const QVariant&)> onValue) {
  QDBusMessage call =
      QDBusMessage::createMethodCall(kService, kPath, kInterface, QStringLiteral("Read"));
  call << group << key;
  // The context owns the watcher and also guards the connection, so once it is destroyed onValue
  // can no longer run on it.
  auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call), context);
  QObject::connect(watcher, &QDBusPendingCallWatcher::finished, context,
                   [onValue = std::move(onValue)](QDBusPendingCallWatcher* finished) {
                     // Deferred, because the watcher is still emitting finished here.
                     finished->deleteLater();
                     const QDBusPendingReply<QDBusVariant> reply = *finished;
                     if (!reply.isError()) onValue(unwrapped(QVariant::fromValue(reply.value())));
                   });
}

QVariant unwrapped(QVariant value) {
  // A loop copes with any depth of wrapping; a plain value passes through untouched.
  while (value.metaType() == QMetaType::fromType<QDBusVariant>()) {
    value = qvariant_cast<QDBusVariant>(value).variant();
  }
  return value;
}

}  // namespace tickvale::portal_settings
