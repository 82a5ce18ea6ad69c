#include "cli/shutdown_signal.h"

#include <pthread.h>
#include <signal.h>

namespace tickvale::syncd {
namespace {

sigset_t shutdownSignals() {
  sigset_t signals;
  sigemptyset(&signals);
  sigaddset(&signals, SIGTERM);
  sigaddset(&signals, SIGINT);
  return signals;
}

}  // namespace

ShutdownSignal::ShutdownSignal(std::function<void()> onSignal) {
  const sigset_t signals = shutdownSignals();
  pthread_sigmask(SIG_BLOCK, &signals, nullptr);
  _waiter = std::thread([this, signals, onSignal = std::move(onSignal)] {
    int received = 0;
    sigwait(&signals, &received);
    _received = true;
    if (!_closing) onSignal();
  });
}

ShutdownSignal::~ShutdownSignal() {
  _closing = true;
  // Aimed at the waiting thread alone, which takes it like a real signal.
  if (!_received) pthread_kill(_waiter.native_handle(), SIGTERM);
  _waiter.join();
}

}  // namespace tickvale::syncd
