/*
 * Sets the window's title and sizes and centres it on the primary screen.
 */
#include "host/main_host_window.h"

#include <QGuiApplication>
#include <QScreen>

namespace tickvale {

MainHostWindow::MainHostWindow() {
  setTitle(QStringLiteral("Tickvale"));
  setMinimumSize(kMinimumSize);
  resize(kInitialSize);
  // The available area leaves out panels and docks; without a screen, no position is set.
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    QRect frame(QPoint(), kInitialSize);
    frame.moveCenter(screen->availableGeometry().center());
    setPosition(frame.topLeft());
  }
}

}  // namespace tickvale
