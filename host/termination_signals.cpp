/*
 * Carries a process signal into the event loop through a socket pair. The handler writes one byte
 * to the first end; the notifier watches the second, and readSignal emits the Qt signal outside
 * the handler. The pair is static because a handler has no object, so one instance at a time can
 * use it.
 */
#include "host/termination_signals.h"

#include <QSocketNotifier>

#include <sys/socket.h>
#include <unistd.h>
#include <csignal>

namespace tickvale {
namespace {

constexpr int kHandledSignals[] = {SIGTERM, SIGINT, SIGHUP};

}  // namespace

TerminationSignals::TerminationSignals(QObject* parent) : QObject(parent) {
  // On failure _notifier stays null, the default signal actions remain and the destructor does
  // nothing.
  if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, _pipe) != 0) return;
  _notifier = new QSocketNotifier(_pipe[1], QSocketNotifier::Read, this);
  connect(_notifier, &QSocketNotifier::activated, this, &TerminationSignals::readSignal);
  struct sigaction action {};
  action.sa_handler = &TerminationSignals::onSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  for (int signalNumber : kHandledSignals) ::sigaction(signalNumber, &action, nullptr);
}

TerminationSignals::~TerminationSignals() {
  if (!_notifier) return;
  // Handlers go first, so none writes to a closed descriptor.
  for (int signalNumber : kHandledSignals) ::signal(signalNumber, SIG_DFL);
  ::close(_pipe[0]);
  ::close(_pipe[1]);
  _pipe[0] = _pipe[1] = -1;
}

void TerminationSignals::onSignal(int signalNumber) {
  // Only async-signal-safe work here: one byte into the pipe.
  const char byte = static_cast<char>(signalNumber);
  [[maybe_unused]] const ssize_t written = ::write(_pipe[0], &byte, 1);
}

void TerminationSignals::readSignal() {
  char byte = 0;
  if (::read(_pipe[1], &byte, 1) == 1) emit terminationRequested();
}

}  // namespace tickvale
