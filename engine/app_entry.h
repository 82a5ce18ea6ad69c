#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

#include "engine/channel_words.h"

class QQuickView;

namespace tickvale {

class MethodChannel;

// The name of the one channel between App and the host.
inline const QString kHostChannelName = channel::kName;

// What the host hands App's entry: App's end of the channel and the window whose QML content
// App fills. Both outlive everything App creates on them.
struct EngineContext {
  MethodChannel& channel;
  QQuickView& window;
  // Set for a self-test run: App loads every page of the window and reports here whether all
  // of them loaded without a QML warning, instead of running for the user.
  std::function<void(bool passed)> selfTestFinished = {};
  // Whether the desktop shows the host's tray icon right now; the window's texts say where a
  // closed window goes.
  std::function<bool()> systemTrayAvailable = [] { return true; };
  // The keys the desktop bound to quick add ("Ctrl+Alt+R"; empty when it did not say which);
  // none where the desktop bound no shortcut, and the settings show the command to bind.
  std::function<std::optional<QString>()> quickAddShortcut = [] { return std::nullopt; };
};

// App's exported entry for the window; it returns at once and does the rest on the event loop.
void startApp(EngineContext context);

// What a command of App's did: the process's exit status, and whether the store changed, which
// a running Tickvale is then told.
struct AppCommandResult {
  int exitStatus = 0;
  bool storeChanged = false;
};

// App's entry for the command line: the commands that read or change the store without a window
// (--export FILE, --import FILE). isAppCommand says whether the arguments (without the program's
// name) ask for one; runAppCommand runs it to its end against the store in supportDirectory,
// printing what it did on stdout and why it failed on stderr.
bool isAppCommand(const QStringList& arguments);
AppCommandResult runAppCommand(const QStringList& arguments, const QString& supportDirectory);

}  // namespace tickvale
