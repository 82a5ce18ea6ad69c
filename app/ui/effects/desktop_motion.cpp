/*
 * Combines two desktop settings into one factor for animation durations. The constructor first
 * takes KDE's factor from its settings file, if a path is given, then subscribes to portal changes
 * and asks the portal for both settings. Portal answers and later signals meet in _apply(), which
 * stores a valid value and announces a change only if the resulting factor moved.
 */
#include "ui/effects/desktop_motion.h"

#include <QSettings>
#include <QStandardPaths>

#include <utility>

#include "ui/theme/portal_settings.h"

namespace tickvale {
namespace {

const QString kGnomeGroup = QStringLiteral("org.gnome.desktop.interface");
const QString kGnomeKey = QStringLiteral("enable-animations");
const QString kKdeGroup = QStringLiteral("org.kde.kdeglobals.KDE");
const QString kKdeKey = QStringLiteral("AnimationDurationFactor");

// A factor that is not a number, negative or absurdly large is ignored.
std::optional<qreal> factorFrom(const QVariant& value) {
  bool isNumber = false;
  // Going through a string accepts both the text an INI file yields and a number stored in the
  // variant.
  const qreal factor = value.toString().toDouble(&isNumber);
  if (!isNumber || factor < 0 || factor > 100) return std::nullopt;
  return factor;
}

}  // namespace

DesktopMotion::DesktopMotion(QDBusConnection bus, const QString& kdeGlobalsPath, QObject* parent)
    : QObject(parent), _bus(std::move(bus)) {
  if (!kdeGlobalsPath.isEmpty()) {
    const QSettings kdeGlobals(kdeGlobalsPath, QSettings::IniFormat);
    _kdeFactor = factorFrom(kdeGlobals.value(QStringLiteral("KDE/") + kKdeKey));
  }
  // SLOT() names the slot as text, so renaming it or changing its parameter still compiles here
  // and fails only at run time.
  portal_settings::watch(_bus, this, SLOT(onPortalSettingChanged(QDBusMessage)));
  // No portal, or one without the setting: what was known stays.
  for (const auto& [group, key] :
       {std::pair(kGnomeGroup, kGnomeKey), std::pair(kKdeGroup, kKdeKey)}) {
    // Named copies: clang 14, which builds the fuzzers, cannot capture structured bindings.
    portal_settings::read(
        _bus, group, key, this,
        [this, group = group, key = key](const QVariant& value) { _apply(group, key, value); });
  }
}

QString DesktopMotion::userKdeGlobalsPath() {
  return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
         QStringLiteral("/kdeglobals");
}

qreal DesktopMotion::durationFactor() const {
  // An unset optional does not equal false, so only a known "off" gives 0, and it overrides KDE's
  // factor.
  if (_gnomeAnimations == false) return 0;
  return _kdeFactor.value_or(1);
}

void DesktopMotion::onPortalSettingChanged(const QDBusMessage& signal) {
  const QList<QVariant> arguments = signal.arguments();
  if (arguments.size() != 3) return;
  _apply(arguments[0].toString(), arguments[1].toString(), arguments[2]);
}

void DesktopMotion::_apply(const QString& group, const QString& key, const QVariant& value) {
  // With GNOME's animations off, a KDE change from 1 to 2 is stored, but the factor stays 0 and no
  // signal is sent.
  const qreal before = durationFactor();
  const QVariant setting = portal_settings::unwrapped(value);
  if (group == kGnomeGroup && key == kGnomeKey &&
      setting.metaType() == QMetaType::fromType<bool>()) {
    _gnomeAnimations = setting.toBool();
  } else if (group == kKdeGroup && key == kKdeKey) {
    // An unusable value keeps the last good factor instead of resetting it.
    if (const std::optional<qreal> factor = factorFrom(setting)) _kdeFactor = factor;
  }
  if (durationFactor() != before) emit changed();
}

}  // namespace tickvale
