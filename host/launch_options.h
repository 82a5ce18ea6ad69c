#pragma once

#include <QString>
#include <QStringList>

class QGuiApplication;

namespace tickvale {

// How a run was asked to start.
struct LaunchOptions {
  bool quickAdd = false;    // the desktop entry's "Quick reminder" action
  bool background = false;  // a start at login
  QString activationToken{};

  // A run the X11 session manager restores is a start at login too: it must not show the
  // window, as the autostart entry's run does not.
  static LaunchOptions from(const QStringList& arguments, bool sessionRestored,
                            QString activationToken);
};

// The autostart entry starts Tickvale at login; a session manager that restarted it as well
// would start a second one, with its window, at every login. Asks it never to.
void optOutOfSessionRestore(QGuiApplication& application);

}  // namespace tickvale
