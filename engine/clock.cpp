/*
 * Reads the system time through Qt and shares one clock object.
 */
#include "engine/clock.h"

namespace tickvale {

qint64 SystemClock::nowMs() const { return QDateTime::currentMSecsSinceEpoch(); }

const Clock& systemClock() {
  static const SystemClock clock;
  return clock;
}

}  // namespace tickvale
