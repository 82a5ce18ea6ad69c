#include "core/scheduler/reminder_scheduler.h"

#include <exception>
#include <utility>

#include "engine/detached_task.h"

namespace tickvale {
namespace {

// Clears the busy flag however the tick ends, unless the scheduler went away meanwhile.
class TickingReset {
 public:
  TickingReset(std::weak_ptr<const bool> lifetime, bool& ticking)
      : _lifetime(std::move(lifetime)), _ticking(ticking) {}
  TickingReset(const TickingReset&) = delete;
  TickingReset& operator=(const TickingReset&) = delete;
  ~TickingReset() {
    if (!_lifetime.expired()) _ticking = false;
  }

 private:
  std::weak_ptr<const bool> _lifetime;
  bool& _ticking;
};

}  // namespace

ReminderScheduler::ReminderScheduler(ReminderDatabase& store, const Clock& clock,
                                     Callbacks callbacks, std::chrono::milliseconds tickPeriod)
    : _store(store), _clock(clock), _callbacks(std::move(callbacks)), _tickPeriod(tickPeriod) {}

void ReminderScheduler::start() {
  _timer.reset();
  _tickDetached();
  _timer = std::make_unique<QTimer>();
  // A coarse timer may fire up to 5 % late; due times should be met within one period.
  _timer->setTimerType(Qt::PreciseTimer);
  _timer->setInterval(_tickPeriod);
  QObject::connect(_timer.get(), &QTimer::timeout, [this] { _tickDetached(); });
  _timer->start();
}

void ReminderScheduler::dispose() { _timer.reset(); }

void ReminderScheduler::_tickDetached() {
  // The next tick tries again.
  runDetached(tick(_clock.nowMs()), QStringLiteral("Reminder tick"));
}

QCoro::Task<> ReminderScheduler::tick(qint64 now) {
  if (_ticking) co_return;
  _ticking = true;
  const std::weak_ptr<const bool> lifetime = _lifetime;
  bool changed = false;
  {
    const TickingReset reset(lifetime, _ticking);
    if (!_dormantArmed) {
      _dormantArmed = true;
      _store.armDormantNags(now + _nagTimings().laterEveryMs);
    }
    for (const Reminder& reminder : _store.takeDue(now)) {
      const bool delivered = co_await _deliver(reminder, false);
      if (lifetime.expired()) co_return;
      if (delivered) _armFirstNag(reminder);
      changed = true;
    }
    if (_nagsOn()) {
      const NagTimings timings = _nagTimings();
      for (const Reminder& reminder :
           _store.takeNags(now + timings.laterEveryMs, now, timings.secondAfterDueMs)) {
        co_await _deliver(reminder, true);
        if (lifetime.expired()) co_return;
        changed = true;
      }
    }
  }
  if (changed && _callbacks.onChanged) _callbacks.onChanged();
}

QCoro::Task<bool> ReminderScheduler::_deliver(const Reminder& reminder, bool isNag) {
  // A failed delivery is not retried; the tick goes on with the next reminder.
  try {
    co_await _callbacks.onDue(reminder, isNag);
    co_return true;
  } catch (const std::exception&) {
    co_return false;
  }
}

void ReminderScheduler::_armFirstNag(const Reminder& reminder) {
  // The row may have changed while the delivery was awaited; the store only arms it while it
  // is still sent, so a user's completion or snooze stands.
  try {
    if (_nagsOn()) _store.armFirstNag(reminder.id, reminder.dueAt + _nagTimings().firstAfterDueMs);
  } catch (const std::exception&) {
    // Left without a repeat time; the dormant arming of the next run gives it one.
  }
}

bool ReminderScheduler::_nagsOn() const {
  return _callbacks.nagsEnabled && _callbacks.nagsEnabled();
}

NagTimings ReminderScheduler::_nagTimings() const {
  return _callbacks.nagTimings ? _callbacks.nagTimings() : NagTimings::of(FollowUps::standard);
}

}  // namespace tickvale
