/*
 * Hands the engine's entry calls on to the start-up coroutine or to the command-line code.
 */
#include "engine/app_entry.h"

#include <utility>

#include "engine/detached_task.h"
#include "main/app_command.h"
#include "main/app_launch.h"

namespace tickvale {

void startApp(EngineContext context) {
  // launchApp takes the context by value, so its coroutine frame still holds it after startApp
  // returns.
  runDetached(launchApp(std::move(context)), QStringLiteral("Start-up"));
}

bool isAppCommand(const QStringList& arguments) { return AppCommand::isAskedFor(arguments); }

AppCommandResult runAppCommand(const QStringList& arguments, const QString& supportDirectory) {
  return runCommandLine(arguments, supportDirectory);
}

}  // namespace tickvale
