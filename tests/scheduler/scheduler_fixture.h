#pragma once

#include <QCoreApplication>
#include <QDate>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QString>
#include <QTemporaryDir>
#include <QTime>

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <memory>
#include <set>
#include <stdexcept>
#include <vector>

#include <qcoro/qcorotask.h>

#include "await_task.h"
#include "core/database/reminder_database.h"
#include "core/scheduler/reminder_scheduler.h"
#include "engine/method_channel.h"
#include "manual_clock.h"

namespace tickvale::testing {

constexpr qint64 kMinuteMs = 60'000;
constexpr qint64 kHourMs = 60 * kMinuteMs;
constexpr qint64 kDayMs = 24 * kHourMs;

// One notification as the host saw it.
struct Shown {
  qint64 id = 0;
  bool isNag = false;
  qint64 nagCount = 0;
  bool operator==(const Shown&) const = default;
};

inline void PrintTo(const Shown& shown, std::ostream* out) {
  *out << "{id " << shown.id << (shown.isNag ? ", nag " : ", due ") << shown.nagCount << "}";
}

// A scheduler on a real store file whose deliveries travel over a real channel to a host that
// records them. The host can hold its answers, so a test can act while a delivery is awaited.
class SchedulerTest : public ::testing::Test {
 protected:
  // Saturday evening before the spring clock change in Paris: the 24-hour repeats span it.
  static inline const qint64 T = QDateTime(QDate(2026, 3, 28), QTime(21, 0)).toMSecsSinceEpoch();

  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    store = ReminderDatabase::openFile(dir.filePath(QStringLiteral("tickvale.db")), clock);
    MethodChannel::link(app, host);
    host.setMethodCallHandler([this](const MethodCall& call, const MethodResult& result) {
      const qint64 id = *call.arguments.intAt(QStringLiteral("id"));
      shown.push_back({id, *call.arguments.boolAt(QStringLiteral("isNag")),
                       *call.arguments.intAt(QStringLiteral("nagCount"))});
      log.push_back(QStringLiteral("show %1").arg(id));
      if (failingIds.contains(id)) {
        result.error(QStringLiteral("BAD_ARGS"), QStringLiteral("Missing notification fields"));
      } else if (holdReplies) {
        heldReplies.push_back(result);
      } else {
        result.success(true);
      }
    });
    scheduler = makeScheduler();
  }

  std::unique_ptr<ReminderScheduler> makeScheduler(
      std::chrono::milliseconds period = ReminderScheduler::kTickPeriod) {
    ReminderScheduler::Callbacks callbacks{
        .onDue = [this](const Reminder& r, bool isNag) { return deliver(r, isNag); },
        .nagsEnabled = [this] { return nags; },
        .nagTimings = [this] { return NagTimings::of(followUps); },
        .onChanged = [this] { ++changedCount; },
    };
    return std::make_unique<ReminderScheduler>(*store, clock, std::move(callbacks), period);
  }

  // Stands in for the controller's delivery: waits for the host's answer and fails on an error.
  QCoro::Task<bool> deliver(Reminder reminder, bool isNag) {
    // (No QStringLiteral in coroutine bodies: GCC 12 rejects its static array there.)
    const MethodReply reply = co_await app.call(QString::fromLatin1("showNotification"),
                                                notificationArguments(reminder, isNag));
    if (!reply.isSuccess()) throw std::runtime_error("the host refused the notification");
    log.push_back(QString::fromLatin1("shown %1").arg(reminder.id));
    co_return true;
  }

  static Value notificationArguments(const Reminder& reminder, bool isNag) {
    return Value::Map{{QStringLiteral("id"), reminder.id},
                      {QStringLiteral("isNag"), isNag},
                      {QStringLiteral("nagCount"), reminder.nagCount}};
  }

  Reminder create(qint64 dueAt) { return store->createReminder(dueAt, QStringLiteral("r")); }
  Reminder reread(const Reminder& r) { return *store->getReminder(r.id); }

  void tickAt(qint64 now) {
    clock.setMs(now);
    awaitTask(scheduler->tick(now));
  }

  // Runs the event loop until done() holds or a generous deadline passes.
  static bool pumpUntil(const std::function<bool()>& done) {
    QDeadlineTimer deadline(5000);
    while (!done() && !deadline.hasExpired()) QCoreApplication::processEvents();
    return done();
  }

  // Gives queued calls every chance to arrive, for checks that something did not happen.
  static void settle() {
    for (int i = 0; i < 20; ++i) QCoreApplication::processEvents();
  }

  void releaseOneReply() {
    ASSERT_FALSE(heldReplies.empty());
    heldReplies.front().success(true);
    heldReplies.pop_front();
  }

  QTemporaryDir dir;
  ManualClock clock{T - 10 * kMinuteMs};
  std::unique_ptr<ReminderDatabase> store;
  MethodChannel app{QStringLiteral("org.tickvale/macos")};
  MethodChannel host{QStringLiteral("org.tickvale/macos")};
  std::unique_ptr<ReminderScheduler> scheduler;

  bool nags = true;
  FollowUps followUps = FollowUps::standard;
  bool holdReplies = false;
  std::set<qint64> failingIds;
  std::deque<MethodResult> heldReplies;
  std::vector<Shown> shown;
  std::vector<QString> log;
  int changedCount = 0;
};

}  // namespace tickvale::testing
