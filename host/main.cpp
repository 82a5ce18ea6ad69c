#include <QApplication>
#include <QCoreApplication>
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
#include "host/data_directory_lock.h"
#include "host/desktop_id.h"
#include "host/launch_options.h"
#include "host/main_host_window.h"
#include "host/single_instance.h"
#include "host/termination_signals.h"
#include "host/window_activation.h"

namespace {

using tickvale::LaunchOptions;

// Everything the session's one Tickvale runs, in the order it is built.
class HostSession {
 public:
  tickvale::AppDelegate delegate;
  tickvale::TerminationSignals termination;
  tickvale::MainHostWindow window;
  tickvale::MethodChannel appEnd{tickvale::kHostChannelName};

  HostSession(tickvale::SingleInstance& instance, LaunchOptions launch)
      : delegate(tickvale::systemClock(), QDBusConnection::sessionBus(),
                 tickvale::AppDelegate::userSessionFiles()) {
    QObject::connect(&instance, &tickvale::SingleInstance::activationRequested, &delegate,
                     &tickvale::AppDelegate::showMainWindow);
    QObject::connect(&instance, &tickvale::SingleInstance::storeChanged, &delegate,
                     &tickvale::AppDelegate::tellAppStoreChanged);
    start({appEnd, window}, !launch.background);
    delegate.setUpAutostart();
    if (launch.background) delegate.startInBackground();
    if (launch.quickAdd) delegate.showMainWindow(true);
  }

  // A self-test run: no claim on the session's name, so it can run beside the user's Tickvale.
  explicit HostSession(std::function<void(bool)> selfTestFinished)
      : delegate(tickvale::systemClock()) {
    start({appEnd, window, std::move(selfTestFinished)}, true);
  }

 private:
  void start(tickvale::EngineContext context, bool showWindow) {
    context.systemTrayAvailable = [this] { return delegate.systemTrayAvailable(); };
    context.quickAddShortcut = [this] { return delegate.quickAddShortcut(); };
    QObject::connect(&termination, &tickvale::TerminationSignals::terminationRequested, &delegate,
                     &tickvale::AppDelegate::quit);
    delegate.attachHostWindow(window, appEnd);
    tickvale::startApp(std::move(context));
    if (showWindow) window.show();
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

// A command of App's from a terminal (--export, --import): no window and so no display needed,
// and no claim on the session's name. A running Tickvale is told when the store changed.
int runAppCommand(int argc, char** argv, const QStringList& arguments) {
  QCoreApplication application(argc, argv);
  const tickvale::MethodReply directory = tickvale::AppDelegate::supportDirectoryReply();
  const std::optional<QString> path = directory.value().asText();
  if (!path) {
    std::fprintf(stderr, "tickvale: %s\n", qPrintable(directory.error().message));
    return 1;
  }
  const tickvale::AppCommandResult result = tickvale::runAppCommand(arguments, *path);
  if (result.storeChanged) {
    tickvale::SingleInstance(QDBusConnection::sessionBus()).tellRunningStoreChanged();
  }
  return result.exitStatus;
}

// The session bus already said no other Tickvale runs, but it may be out of reach; the lock
// on the data directory is the word of every Tickvale of this user.
bool lockDataDirectory(tickvale::DataDirectoryLock& lock) {
  const tickvale::MethodReply directory = tickvale::AppDelegate::supportDirectoryReply();
  QString why = directory.error().message;
  const std::optional<QString> path = directory.value().asText();
  if (path && lock.acquire(*path, &why)) return true;
  std::fprintf(stderr, "tickvale: %s\n", qPrintable(why));
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  QStringList arguments;
  for (int i = 1; i < argc; ++i) arguments.append(QString::fromLocal8Bit(argv[i]));
  if (tickvale::isAppCommand(arguments)) return runAppCommand(argc, argv, arguments);

  // Read before the application object exists: the X11 platform takes its variable away.
  QString activationToken = tickvale::activationTokenFromEnvironment();
  QApplication application(argc, argv);
  tickvale::optOutOfSessionRestore(application);
  QApplication::setApplicationName(QStringLiteral("Tickvale"));
  QApplication::setApplicationDisplayName(QStringLiteral("Tickvale"));
  QApplication::setDesktopFileName(tickvale::kDesktopId);
  // Closing the window leaves Tickvale running in the background.
  QApplication::setQuitOnLastWindowClosed(false);

  if (QApplication::arguments().contains(QStringLiteral("--self-test"))) return runSelfTest();

  const LaunchOptions launch = LaunchOptions::from(
      QApplication::arguments(), application.isSessionRestored(), std::move(activationToken));
  tickvale::SingleInstance instance(QDBusConnection::sessionBus());
  tickvale::DataDirectoryLock lock;
  std::unique_ptr<HostSession> session;
  QCoro::connect(instance.claim(), &instance, [&](bool first) {
    if (first) {
      if (!lockDataDirectory(lock)) {
        // Queued: without a bus the claim answers before the event loop has started.
        QMetaObject::invokeMethod(
            qApp, [] { QCoreApplication::exit(1); }, Qt::QueuedConnection);
        return;
      }
      session = std::make_unique<HostSession>(instance, launch);
      return;
    }
    // Another Tickvale runs in this session: bring it forward and leave.
    QCoro::connect(instance.activateRunning(launch.quickAdd, launch.activationToken), &instance,
                   [](bool answered) {
                     if (!answered)
                       std::fputs("tickvale: the running Tickvale did not answer\n", stderr);
                     QCoreApplication::exit(answered ? 0 : 1);
                   });
  });
  const int status = QApplication::exec();
  session.reset();
  return status;
}
