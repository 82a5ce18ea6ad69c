#include <QApplication>

#include "engine/app_entry.h"
#include "engine/method_channel.h"
#include "host/app_delegate.h"
#include "host/main_host_window.h"
#include "host/termination_signals.h"

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Tickvale"));
  QApplication::setApplicationDisplayName(QStringLiteral("Tickvale"));
  QApplication::setDesktopFileName(QStringLiteral("tickvale"));
  // Closing the window leaves Tickvale running in the background.
  QApplication::setQuitOnLastWindowClosed(false);

  tickvale::AppDelegate delegate;
  tickvale::TerminationSignals termination;
  QObject::connect(&termination, &tickvale::TerminationSignals::terminationRequested, &delegate,
                   &tickvale::AppDelegate::quit);

  tickvale::MainHostWindow window;
  tickvale::MethodChannel appEnd(tickvale::kHostChannelName);
  delegate.attachHostWindow(window, appEnd);
  tickvale::startApp({appEnd, window});
  window.show();

  return QApplication::exec();
}
