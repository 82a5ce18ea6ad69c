/*
 * Reads the system's wall clock in milliseconds since the Unix epoch.
 */
#include "core/clock.h"

namespace tickvale {

qint64 SystemClock::nowMs() const { return QDateTime::currentMSecsSinceEpoch(); }

}  // namespace tickvale
