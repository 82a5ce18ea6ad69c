#pragma once

#include <qcoro/qcorotask.h>

#include "engine/app_entry.h"

namespace tickvale {

// Everything App's entry does: opens the store, builds the controller and fills the window, or
// shows why it could not.
QCoro::Task<> launchApp(EngineContext context);

}  // namespace tickvale
