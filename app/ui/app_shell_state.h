#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QString>

#include "controller/tickvale_app_state.h"
#include "ui/theme/window_theme.h"

namespace tickvale {

// The window shell's face of the controller: the title, the language the toolkit localises its
// own texts in, and the theme that follows the settings' style and brightness mode.
class AppShellState : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("The shell's state is made by the application")
  Q_PROPERTY(QString title READ title CONSTANT)

 public:
  AppShellState(TickvaleAppState& controller, WindowTheme& theme, QObject* parent = nullptr);

  // The application's display name, the same in every language.
  QString title() const { return QStringLiteral("Tickvale"); }
  // The interface language's code, "ru", "en" or "fr".
  QString languageCode() const { return _languageCode; }

 signals:
  void changed();

 private:
  void _follow();

  TickvaleAppState& _controller;
  WindowTheme& _theme;
  // Kept here, so the page can still read it after the controller is gone at exit.
  QString _languageCode;
};

}  // namespace tickvale
