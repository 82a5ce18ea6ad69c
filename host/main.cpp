#include <QApplication>
#include <QDBusConnection>
#include <QTemporaryDir>

#include <cstdio>
#include <functional>
#include <memory>

#include <qcoro/qcorotask.h>

#include "engine/app_entry.h"
#include "engine/clock.h"
#include "engine/method_channel.h"
#include "host/app_delegate.h"
#include "host/main_host_window.h"
#include "host/single_instance.h"
#include "host/termination_signals.h"

namespace {

// Everything the session's one Tickvale runs, in the order it is built.
class HostSession {
 public:
  tickvale::AppDelegate delegate;
  tickvale::TerminationSignals termination;
  tickvale::MainHostWindow window;
  tickvale::MethodChannel appEnd{tickvale::kHostChannelName};

  HostSession(tickvale::SingleInstance& instance, bool quickAdd)
      : delegate(tickvale::systemClock(), QDBusConnection::sessionBus(),
                 tickvale::AppDelegate::sessionNotificationFiles()) {
    QObject::connect(&instance, &tickvale::SingleInstance::activationRequested, &delegate,
                     &tickvale::AppDelegate::showMainWindow);
    start({appEnd, window});
    if (quickAdd) delegate.showMainWindow(true);
  }

  // A self-test run: no claim on the session's name, so it can run beside the user's Tickvale.
  explicit HostSession(std::function<void(bool)> selfTestFinished)
      : delegate(tickvale::systemClock()) {
    start({appEnd, window, std::move(selfTestFinished)});
  }

 private:
  void start(tickvale::EngineContext context) {
    context.systemTrayAvailable = [this] { return delegate.systemTrayAvailable(); };
    QObject::connect(&termination, &tickvale::TerminationSignals::terminationRequested, &delegate,
                     &tickvale::AppDelegate::quit);
    delegate.attachHostWindow(window, appEnd);
    tickvale::startApp(std::move(context));
    window.show();
  }
};

// Loads every page of the window against a throw-away store and exits non-zero when one fails
// or the QML engine warns.
int runSelfTest() {
  QTemporaryDir dataHome;
  if (!dataHome.isValid()) return 1;
  qputenv("XDG_DATA_HOME", QFile::encodeName(dataHome.path()));
  HostSession session([](bool passed) {
    std::fputs(passed ? "self-test: passed\n" : "self-test: FAILED\n", stderr);
    QCoreApplication::exit(passed ? 0 : 1);
  });
  return QApplication::exec();
}

}  // namespace

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Tickvale"));
  QApplication::setApplicationDisplayName(QStringLiteral("Tickvale"));
  QApplication::setDesktopFileName(QStringLiteral("tickvale"));
  // Closing the window leaves Tickvale running in the background.
  QApplication::setQuitOnLastWindowClosed(false);

  if (QApplication::arguments().contains(QStringLiteral("--self-test"))) return runSelfTest();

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
