/*
 * Pushes the settings' style and brightness mode into the theme and caches the language code, once
 * at construction and again whenever the controller signals, before emitting changed().
 */
#include "ui/app_shell_state.h"

namespace tickvale {

AppShellState::AppShellState(TickvaleAppState& controller, WindowTheme& theme, QObject* parent)
    : QObject(parent), _controller(controller), _theme(theme) {
  connect(&_controller, &TickvaleAppState::changed, this, &AppShellState::_follow);
  _follow();
}

void AppShellState::_follow() {
  const AppSettings& settings = _controller.settings();
  _theme.select(settings.visualStyle, settings.brightnessMode);
  _languageCode = toString(settings.lang);
  emit changed();
}

}  // namespace tickvale
