/*
 * Turns the command line and the session manager's restore flag into start options, and tells that
 * manager not to restart the process.
 */
#include "host/launch_options.h"

#include <QGuiApplication>
#include <QSessionManager>

namespace tickvale {

LaunchOptions LaunchOptions::from(const QStringList& arguments, bool sessionRestored,
                                  QString activationToken) {
  return {.quickAdd = arguments.contains(QStringLiteral("--quick-add")),
          .background = arguments.contains(QStringLiteral("--background")) || sessionRestored,
          .activationToken = std::move(activationToken)};
}

void optOutOfSessionRestore(QGuiApplication& application) {
  const auto never = [](QSessionManager& manager) {
    manager.setRestartHint(QSessionManager::RestartNever);
  };
  // The hint is set afresh on each request, whichever of the two the session manager makes.
  QObject::connect(&application, &QGuiApplication::commitDataRequest, never);
  QObject::connect(&application, &QGuiApplication::saveStateRequest, never);
}

}  // namespace tickvale
