#pragma once

#include <QCoreApplication>
#include <QDeadlineTimer>

namespace tickvale::testing {

// Runs the event loop until nothing is left to do or the condition holds, within timeoutMs.
template <typename Condition>
bool processEventsUntil(Condition condition, int timeoutMs = 3000) {
  QDeadlineTimer deadline(timeoutMs);
  while (!condition() && !deadline.hasExpired()) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  }
  return condition();
}

inline void processEventsFor(int ms) {
  processEventsUntil([] { return false; }, ms);
}

}  // namespace tickvale::testing
