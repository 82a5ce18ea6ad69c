#include "ui/theme/window_theme.h"

#include <QFont>
#include <QGuiApplication>

#include "ui/theme/bundled_fonts.h"

namespace tickvale {

WindowTheme::WindowTheme(SystemColorScheme& system, QObject* parent)
    : QObject(parent),
      _system(system),
      _target(buildTickvaleTheme(AppVisualStyle::classic, _brightnessFor(_mode))),
      _current(_target) {
  _fade.setStartValue(0.0);
  _fade.setEndValue(1.0);
  _fade.setDuration(static_cast<int>(kFadeDuration.count()));
  connect(&_fade, &QVariantAnimation::valueChanged, this,
          [this](const QVariant& progress) { _show(_fadeStart.lerp(_target, progress.toReal())); });
  // The last tick may fall short of 1; the fade always ends exactly on the target.
  connect(&_fade, &QVariantAnimation::finished, this, [this] { _show(_target); });
  connect(&_system, &SystemColorScheme::changed, this, [this] {
    if (_mode == AppBrightnessMode::system) _retarget();
  });
}

void WindowTheme::select(AppVisualStyle style, AppBrightnessMode mode) {
  const bool first = !_selected;
  _selected = true;
  if (!first && style == _style && mode == _mode) return;
  _style = style;
  _mode = mode;
  if (!first) {
    _retarget();
    return;
  }
  _target = buildTickvaleTheme(_style, _brightnessFor(_mode));
  _show(_target);
}

QString WindowTheme::fontFamily() const {
  return _current.fontFamily.isEmpty() ? QGuiApplication::font().family() : _current.fontFamily;
}

Brightness WindowTheme::_brightnessFor(AppBrightnessMode mode) const {
  switch (mode) {
    case AppBrightnessMode::light:
      return Brightness::light;
    case AppBrightnessMode::dark:
      return Brightness::dark;
    case AppBrightnessMode::system:
      break;
  }
  return _system.prefersDark() ? Brightness::dark : Brightness::light;
}

void WindowTheme::_retarget() {
  TickvaleTheme target = buildTickvaleTheme(_style, _brightnessFor(_mode));
  if (target == _target) return;
  // A change during a fade starts from what is on screen, so nothing jumps.
  _fade.stop();
  _fadeStart = _current;
  _target = std::move(target);
  _fade.start();
}

void WindowTheme::_show(const TickvaleTheme& theme) {
  if (theme == _current) return;
  // Before the change is announced, so no text is laid out in a font that is yet to come.
  BundledFonts::installFor(theme.fontFamily);
  _current = theme;
  emit changed();
}

}  // namespace tickvale
