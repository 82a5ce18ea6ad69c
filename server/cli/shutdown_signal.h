#pragma once

#include <atomic>
#include <functional>
#include <thread>

namespace tickvale::syncd {

// Turns SIGTERM and SIGINT into one call of onSignal on a thread of its own, where it may do
// anything (signal handlers may not). Construct it before any other thread, which then inherits
// the blocked signals.
class ShutdownSignal {
 public:
  explicit ShutdownSignal(std::function<void()> onSignal);
  ShutdownSignal(const ShutdownSignal&) = delete;
  ShutdownSignal& operator=(const ShutdownSignal&) = delete;
  // Ends the waiting thread, without calling onSignal, when no signal came.
  ~ShutdownSignal();

 private:
  std::atomic<bool> _closing = false;
  std::atomic<bool> _received = false;
  std::thread _waiter;
};

}  // namespace tickvale::syncd
