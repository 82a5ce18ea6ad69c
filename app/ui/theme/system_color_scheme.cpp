/*
 * Combines the portal's stated preference with a reading of the palette's window colour, the
 * portal winning. Portal replies and signals meet in _setPortalPreference and palette events
 * arrive in eventFilter; both emit changed only when the combined answer flips.
 */
#include "ui/theme/system_color_scheme.h"

#include <QDBusMessage>
#include <QEvent>
#include <QGuiApplication>
#include <QPalette>

#include "ui/theme/portal_settings.h"
#include "ui/theme/tickvale_palette.h"

namespace tickvale {
namespace {

const QString kAppearance = QStringLiteral("org.freedesktop.appearance");
const QString kColorScheme = QStringLiteral("color-scheme");

// The portal's values: 0 no preference, 1 prefer dark, 2 prefer light.
std::optional<bool> preferenceFrom(const QVariant& value) {
  bool isNumber = false;
  const uint scheme = value.toUInt(&isNumber);
  // Unknown numbers and non-numbers count as no preference.
  if (!isNumber || (scheme != 1 && scheme != 2)) return std::nullopt;
  return scheme == 1;
}

}  // namespace

SystemColorScheme::SystemColorScheme(QDBusConnection bus, QObject* parent)
    : QObject(parent), _bus(std::move(bus)), _paletteDark(_paletteIsDark()) {
  // Subscribing before reading leaves no gap in which a change could go unnoticed.
  portal_settings::watch(_bus, this, SLOT(onPortalSettingChanged(QDBusMessage)));
  qGuiApp->installEventFilter(this);
  _readPortal();
}

bool SystemColorScheme::eventFilter(QObject* watched, QEvent* event) {
  if (watched == qGuiApp && event->type() == QEvent::ApplicationPaletteChange) {
    const bool dark = _paletteIsDark();
    if (dark != _paletteDark) {
      // Stored even while the portal decides, so the fallback is current if the portal withdraws
      // its preference.
      _paletteDark = dark;
      if (!_portalPrefersDark) emit changed();
    }
  }
  return QObject::eventFilter(watched, event);
}

bool SystemColorScheme::prefersDark() const { return _portalPrefersDark.value_or(_paletteDark); }

void SystemColorScheme::_readPortal() {
  // No portal, or one without the setting: the palette decides.
  portal_settings::read(_bus, kAppearance, kColorScheme, this, [this](const QVariant& value) {
    _setPortalPreference(preferenceFrom(value));
  });
}

void SystemColorScheme::onPortalSettingChanged(const QDBusMessage& signal) {
  const QList<QVariant> arguments = signal.arguments();
  // The portal sends this signal for its other settings too.
  if (arguments.size() != 3 || arguments[0] != kAppearance || arguments[1] != kColorScheme) return;
  _setPortalPreference(preferenceFrom(portal_settings::unwrapped(arguments[2])));
}

void SystemColorScheme::_setPortalPreference(std::optional<bool> prefersDark) {
  // Compares the effective answers: a first "prefer dark" over an already dark palette emits
  // nothing.
  const bool before = this->prefersDark();
  _portalPrefersDark = prefersDark;
  if (this->prefersDark() != before) emit changed();
}

bool SystemColorScheme::_paletteIsDark() {
  // Luminance is linear light, so a middle grey of 128 gives about 0.22 and counts as dark.
  return TickvalePalette::relativeLuminance(QGuiApplication::palette().color(QPalette::Window)) <
         0.5;
}

}  // namespace tickvale
