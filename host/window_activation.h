#pragma once

#include <QString>

class QWindow;

namespace tickvale {

// The token a launcher or notification server gives with a request to come forward, read from
// the environment of the process that was launched.
QString activationTokenFromEnvironment();

// Hands such a token to the window before it is raised, so the desktop lets it come forward
// (Wayland's xdg-activation) and the launch feedback ends (X11's startup notification).
void prepareActivation(QWindow& window, const QString& token);

}  // namespace tickvale
