#include "ui/theme/system_color_scheme.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QEvent>
#include <QGuiApplication>
#include <QPalette>

#include "ui/theme/tickvale_palette.h"

namespace tickvale {
namespace {

const QString kPortalService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString kPortalPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString kSettingsInterface = QStringLiteral("org.freedesktop.portal.Settings");
const QString kAppearance = QStringLiteral("org.freedesktop.appearance");
const QString kColorScheme = QStringLiteral("color-scheme");

// The portal's values: 0 no preference, 1 prefer dark, 2 prefer light.
std::optional<bool> preferenceFrom(QVariant value) {
  // Read wraps the setting in one more variant than SettingChanged does.
  while (value.metaType() == QMetaType::fromType<QDBusVariant>()) {
    value = qvariant_cast<QDBusVariant>(value).variant();
  }
  bool isNumber = false;
  const uint scheme = value.toUInt(&isNumber);
  if (!isNumber || (scheme != 1 && scheme != 2)) return std::nullopt;
  return scheme == 1;
}

}  // namespace

SystemColorScheme::SystemColorScheme(QDBusConnection bus, QObject* parent)
    : QObject(parent), _bus(std::move(bus)), _paletteDark(_paletteIsDark()) {
  // No service name: a portal that starts later still reaches us, without a blocking look-up.
  _bus.connect(QString(), kPortalPath, kSettingsInterface, QStringLiteral("SettingChanged"), this,
               SLOT(onPortalSettingChanged(QDBusMessage)));
  qGuiApp->installEventFilter(this);
  _readPortal();
}

bool SystemColorScheme::eventFilter(QObject* watched, QEvent* event) {
  if (watched == qGuiApp && event->type() == QEvent::ApplicationPaletteChange) {
    const bool dark = _paletteIsDark();
    if (dark != _paletteDark) {
      _paletteDark = dark;
      if (!_portalPrefersDark) emit changed();
    }
  }
  return QObject::eventFilter(watched, event);
}

bool SystemColorScheme::prefersDark() const { return _portalPrefersDark.value_or(_paletteDark); }

void SystemColorScheme::_readPortal() {
  QDBusMessage read = QDBusMessage::createMethodCall(kPortalService, kPortalPath,
                                                     kSettingsInterface, QStringLiteral("Read"));
  read << kAppearance << kColorScheme;
  auto* watcher = new QDBusPendingCallWatcher(_bus.asyncCall(read), this);
  connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* call) {
    call->deleteLater();
    const QDBusPendingReply<QDBusVariant> reply = *call;
    // No portal, or one without the setting: the palette decides.
    if (reply.isError()) return;
    _setPortalPreference(preferenceFrom(QVariant::fromValue(reply.value())));
  });
}

void SystemColorScheme::onPortalSettingChanged(const QDBusMessage& signal) {
  const QList<QVariant> arguments = signal.arguments();
  if (arguments.size() != 3 || arguments[0] != kAppearance || arguments[1] != kColorScheme) return;
  _setPortalPreference(preferenceFrom(arguments[2]));
}

void SystemColorScheme::_setPortalPreference(std::optional<bool> prefersDark) {
  const bool before = this->prefersDark();
  _portalPrefersDark = prefersDark;
  if (this->prefersDark() != before) emit changed();
}

bool SystemColorScheme::_paletteIsDark() {
  return TickvalePalette::relativeLuminance(QGuiApplication::palette().color(QPalette::Window)) <
         0.5;
}

}  // namespace tickvale
