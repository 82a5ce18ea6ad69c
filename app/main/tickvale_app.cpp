/*
 * Builds the controller on the opened store, then the theme, shell, home screen and keys on top of
 * it, and takes the dependent parts down in a fixed order. Teardown runs from aboutToQuit or from
 * the destructor, whichever comes first. After it state() returns null, and home() must not be
 * called.
 */
#include "main/tickvale_app.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QQuickView>

#include <qcoro/qcorosignal.h>

#include "ui/ui_module.h"
#include "ui/ui_pages.h"

namespace tickvale {

TickvaleApp::TickvaleApp(std::unique_ptr<ReminderDatabase> store,
                         TickvaleAppState::Environment environment, QObject* parent)
    : QObject(parent),
      _store(std::move(store)),
      _state(std::make_unique<TickvaleAppState>(*_store, std::move(environment))),
      _colorScheme(std::make_unique<SystemColorScheme>(QDBusConnection::sessionBus())),
      _theme(std::make_unique<WindowTheme>(*_colorScheme)),
      _shell(std::make_unique<AppShellState>(*_state, *_theme)),
      _home(std::make_unique<HomeScreenState>(*_state, _state->clock(), *_theme)),
      _keys(std::make_unique<GlobalKeys>(*_home)) {
  connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, this,
          &TickvaleApp::_dispose);
  _state->setSettingsNavigator(
      [this](bool checkUpdatesOnOpen) { return _showSettings(checkUpdatesOnOpen); });
}

// The task given to the controller stays pending until the dialog emits closed, so awaiting it
// means waiting for the user.
QCoro::Task<> TickvaleApp::_showSettings(bool checkUpdatesOnOpen) {
  SettingsDialogState& dialog = *_home->settingsDialog();
  dialog.open(checkUpdatesOnOpen);
  co_await qCoro(&dialog, &SettingsDialogState::closed);
}

TickvaleApp::~TickvaleApp() { _dispose(); }

QList<QQmlError> TickvaleApp::showIn(QQuickView& window) {
  prepareUiModule();
  _window = &window;
  _keys->attachTo(window);
  // Set before the page loads, so the hold is in place by the time the first frame can be swapped.
  _state->holdPublicationUntilFirstFrame();
  // Queued: what waits for the first frame must not hold up its swap.
  connect(&window, &QQuickWindow::frameSwapped, _state.get(), &TickvaleAppState::firstFrameShown,
          static_cast<Qt::ConnectionType>(Qt::QueuedConnection | Qt::SingleShotConnection));
  const UiPage page = UiPages::appShell(*_shell, *_home, *_theme);
  // QQuickView applies initial properties to the next load, so they must be set before the source.
  window.setInitialProperties(page.properties);
  window.setSource(page.url);
  return window.errors();
}

void TickvaleApp::_dispose() {
  // A null _state marks teardown as done, which makes the second call harmless.
  if (!_state) return;
  _state->setAttached(false);
  // The window's content and the home screen read the controller: they go first.
  if (_window) _window->setSource({});
  // The navigator reaches into _home, so it is cleared before _home goes.
  _state->setSettingsNavigator({});
  // Reverse of construction: the keys refer to the home screen, and the home screen to the
  // controller.
  _keys.reset();
  _home.reset();
  _state.reset();
}

}  // namespace tickvale
