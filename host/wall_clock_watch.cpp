#include "host/wall_clock_watch.h"

#include <QSocketNotifier>

#include <sys/timerfd.h>
#include <unistd.h>
#include <cerrno>
#include <cstdint>
#include <ctime>

namespace tickvale {
namespace {

constexpr time_t kArmAheadSeconds = 365 * 24 * 3600;

}  // namespace

WallClockWatch::WallClockWatch(QObject* parent) : QObject(parent) {
  // A realtime timer armed with TFD_TIMER_CANCEL_ON_SET is cancelled by the kernel whenever the
  // wall clock is set, and on resume from suspend; reading it then fails with ECANCELED.
  _timerFd = ::timerfd_create(CLOCK_REALTIME, TFD_CLOEXEC | TFD_NONBLOCK);
  if (_timerFd < 0) return;
  _notifier = new QSocketNotifier(_timerFd, QSocketNotifier::Read, this);
  connect(_notifier, &QSocketNotifier::activated, this, &WallClockWatch::readExpiry);
  arm();
}

WallClockWatch::~WallClockWatch() {
  if (_timerFd >= 0) ::close(_timerFd);
}

void WallClockWatch::arm() {
  timespec now{};
  ::clock_gettime(CLOCK_REALTIME, &now);
  itimerspec deadline{};
  deadline.it_value.tv_sec = now.tv_sec + kArmAheadSeconds;
  ::timerfd_settime(_timerFd, TFD_TIMER_ABSTIME | TFD_TIMER_CANCEL_ON_SET, &deadline, nullptr);
}

void WallClockWatch::readExpiry() {
  std::uint64_t expirations = 0;
  const ssize_t read = ::read(_timerFd, &expirations, sizeof expirations);
  const bool cancelled = read < 0 && errno == ECANCELED;
  if (read < 0 && !cancelled) return;
  arm();
  if (cancelled) emit jumped();
}

}  // namespace tickvale
