#include <QApplication>
#include <QDBusConnection>

#include <cstdio>
#include <memory>

#include <qcoro/qcorotask.h>

#include "engine/app_entry.h"
#include "engine/method_channel.h"
#include "host/app_delegate.h"
#include "host/main_host_window.h"
#include "host/single_instance.h"
#include "host/termination_signals.h"

namespace {

// Everything the session's one Tickvale runs, in the order it is built.
struct HostSession {
  tickvale::AppDelegate delegate;
  tickvale::TerminationSignals termination;
  tickvale::MainHostWindow window;
  tickvale::MethodChannel appEnd{tickvale::kHostChannelName};

  HostSession(tickvale::SingleInstance& instance, bool quickAdd) {
    QObject::connect(&termination, &tickvale::TerminationSignals::terminationRequested, &delegate,
                     &tickvale::AppDelegate::quit);
    QObject::connect(&instance, &tickvale::SingleInstance::activationRequested, &delegate,
                     &tickvale::AppDelegate::showMainWindow);
    delegate.attachHostWindow(window, appEnd);
    tickvale::startApp({appEnd, window});
    window.show();
    if (quickAdd) delegate.showMainWindow(true);
  }
};

}  // namespace

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Tickvale"));
  QApplication::setApplicationDisplayName(QStringLiteral("Tickvale"));
  QApplication::setDesktopFileName(QStringLiteral("tickvale"));
  // Closing the window leaves Tickvale running in the background.
  QApplication::setQuitOnLastWindowClosed(false);

  // The desktop entry's "Quick reminder" action starts Tickvale with this argument.
  const bool quickAdd = QApplication::arguments().contains(QStringLiteral("--quick-add"));
  tickvale::SingleInstance instance(QDBusConnection::sessionBus());
  std::unique_ptr<HostSession> session;
  QCoro::connect(instance.claim(), &instance, [&](bool first) {
    if (first) {
      session = std::make_unique<HostSession>(instance, quickAdd);
      return;
    }
    // Another Tickvale runs in this session: bring it forward and leave.
    QCoro::connect(instance.activateRunning(quickAdd), &instance, [](bool answered) {
      if (!answered) std::fputs("tickvale: the running Tickvale did not answer\n", stderr);
      QCoreApplication::exit(answered ? 0 : 1);
    });
  });
  const int status = QApplication::exec();
  session.reset();
  return status;
}
