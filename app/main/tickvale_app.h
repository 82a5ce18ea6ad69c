#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QQmlError>

#include <memory>

#include "controller/tickvale_app_state.h"
#include "core/database/reminder_database.h"
#include "ui/app_shell_state.h"
#include "ui/home/global_keys.h"
#include "ui/home/home_screen_state.h"
#include "ui/theme/system_color_scheme.h"
#include "ui/theme/window_theme.h"

class QQuickView;

namespace tickvale {

// The root of App: carries the opened store, the one controller for the whole run and the
// window's theme. The controller is disposed when the application is about to quit, while the
// host still listens.
class TickvaleApp : public QObject {
  Q_OBJECT

 public:
  TickvaleApp(std::unique_ptr<ReminderDatabase> store, TickvaleAppState::Environment environment,
              QObject* parent = nullptr);
  ~TickvaleApp() override;

  TickvaleAppState* state() const { return _state.get(); }
  AppShellState& shell() { return *_shell; }
  WindowTheme& theme() { return *_theme; }
  HomeScreenState& home() { return *_home; }

  // Makes the shell the window's content; the QML errors when it could not be built.
  QList<QQmlError> showIn(QQuickView& window);

 private:
  void _dispose();
  // Opens the settings dialog and completes when it closes.
  QCoro::Task<> _showSettings(bool checkUpdatesOnOpen);

  QPointer<QQuickView> _window;
  std::unique_ptr<ReminderDatabase> _store;
  std::unique_ptr<TickvaleAppState> _state;
  std::unique_ptr<SystemColorScheme> _colorScheme;
  std::unique_ptr<WindowTheme> _theme;
  std::unique_ptr<AppShellState> _shell;
  std::unique_ptr<HomeScreenState> _home;
  std::unique_ptr<GlobalKeys> _keys;
};

}  // namespace tickvale
