/*
 * Starts the launch coroutine detached and returns without waiting for it to finish.
 */
#include "engine/app_entry.h"

#include <utility>

#include "engine/detached_task.h"
#include "main/app_launch.h"

namespace tickvale {

void startApp(EngineContext context) {
  runDetached(launchApp(std::move(context)), QStringLiteral("Start-up"));
}

}  // namespace tickvale
