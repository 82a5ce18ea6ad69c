#pragma once

#include <QTimer>
#include <QtGlobal>

#include <chrono>
#include <functional>
#include <memory>

#include <qcoro/qcorotask.h>

#include "core/database/reminder_database.h"
#include "core/models/reminder.h"
#include "core/scheduler/nag_timings.h"
#include "engine/clock.h"

namespace tickvale {

// Turns reminders whose due time has come into notifications and repeats the unacknowledged
// ones at the user's follow-up timings (by default 45 and 345 minutes after the due time, then
// every 24 hours), for as long as the reminder stays sent and repeats are switched on.
// The store decides which rows are taken; delivering is left to onDue.
class ReminderScheduler {
 public:
  struct Callbacks {
    // Delivers one notification; the tick waits for it before the next reminder.
    std::function<QCoro::Task<bool>(const Reminder& reminder, bool isNag)> onDue;
    // Whether repeats are on, and when they come, asked anew at every use.
    std::function<bool()> nagsEnabled;
    std::function<NagTimings()> nagTimings;
    // Told after a tick that processed at least one reminder.
    std::function<void()> onChanged;
  };

  static constexpr std::chrono::milliseconds kTickPeriod{15'000};

  ReminderScheduler(ReminderDatabase& store, const Clock& clock, Callbacks callbacks,
                    std::chrono::milliseconds tickPeriod = kTickPeriod);
  ReminderScheduler(const ReminderScheduler&) = delete;
  ReminderScheduler& operator=(const ReminderScheduler&) = delete;

  // Ticks once now, then every tick period.
  void start();

  // One pass at now (ms since the epoch). Returns at once when another tick is still running.
  // A store error ends the tick and reaches the caller; errors from one delivery do not.
  QCoro::Task<> tick(qint64 now);

  // Stops the rhythm. A tick that is running finishes on its own.
  void dispose();

 private:
  void _tickDetached();
  QCoro::Task<bool> _deliver(const Reminder& reminder, bool isNag);
  void _armFirstNag(const Reminder& reminder);
  bool _nagsOn() const;
  NagTimings _nagTimings() const;

  ReminderDatabase& _store;
  const Clock& _clock;
  Callbacks _callbacks;
  std::chrono::milliseconds _tickPeriod;
  std::unique_ptr<QTimer> _timer;
  bool _ticking = false;
  bool _dormantArmed = false;
  // A tick resumed after this scheduler is gone sees the token expired and stops.
  std::shared_ptr<const bool> _lifetime = std::make_shared<const bool>(true);
};

}  // namespace tickvale
