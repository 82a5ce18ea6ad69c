#pragma once

#include <QDBusConnection>
#include <QObject>
#include <QString>
#include <QVariant>

#include <functional>

namespace tickvale {

// The desktop portal's settings (org.freedesktop.portal.Settings), where desktops publish the
// appearance and motion the user chose.
namespace portal_settings {

// Sends the portal's SettingChanged signals (group, key, value) to the receiver's slot, which
// takes a QDBusMessage. No service name: a portal that starts later still reaches it, without a
// blocking look-up.
void watch(QDBusConnection& bus, QObject* receiver, const char* slot);

// Reads one setting and hands its value to onValue while context lives; nothing happens when no
// portal answers or it does not hold the setting.
void read(QDBusConnection& bus, const QString& group, const QString& key, QObject* context,
          std::function<void(const QVariant&)> onValue);

// The value without the variants around it: Read wraps it in one more than SettingChanged.
QVariant unwrapped(QVariant value);

}  // namespace portal_settings
}  // namespace tickvale
