// _reloadFromDb with 10,000 active reminders, both publications included, and the size of the
// syncScheduledNotifications message it sends.
#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include "engine/method_codec.h"
#include "main/host_publication.h"
#include "main/tickvale_app_state.h"

namespace tickvale {
namespace {

constexpr int kActiveReminders = 10'000;
constexpr qint64 kMinute = 60'000;

// Time stands still, so however long a run takes, no reminder becomes due: the first is one minute
// ahead of this clock.
class FixedClock final : public Clock {
 public:
  qint64 nowMs() const override { return _nowMs; }

 private:
  qint64 _nowMs =
      QDateTime::fromString(QStringLiteral("2026-12-16T10:00:00"), Qt::ISODate).toMSecsSinceEpoch();
};

// Members are destroyed in reverse order, so the controller goes before the store, channels and
// clock it refers to, and the temporary directory goes last.
struct ControllerWithReminders {
  QTemporaryDir directory;
  FixedClock clock;
  MethodChannel app{QStringLiteral("org.tickvale/macos")};
  MethodChannel host{QStringLiteral("org.tickvale/macos")};
  std::unique_ptr<ReminderDatabase> store;
  std::unique_ptr<TickvaleAppState> controller;

  ControllerWithReminders() {
    MethodChannel::link(app, host);
    host.setMethodCallHandler(
        [](const MethodCall&, const MethodResult& result) { result.success(); });
    store = ReminderDatabase::openFile(directory.filePath(QStringLiteral("tickvale.db")), clock);
    for (int i = 0; i < kActiveReminders; ++i) {
      store->createReminder(clock.nowMs() + (i + 1) * kMinute,
                            QStringLiteral("Позвонить в банк насчёт карты %1").arg(i));
    }
    AppSettings settings = store->getSettings(AppLang::ru);
    // Saved before the controller is created, so it finds automatic update checks already switched
    // off.
    settings.autoCheckUpdates = false;
    store->saveSettings(settings);
    controller = std::make_unique<TickvaleAppState>(
        *store, TickvaleAppState::Environment{.clock = clock, .channel = app});
    // Handles events left by the construction here, before any timing starts.
    QCoreApplication::processEvents();
  }
};

void BM_ReloadFromDb(benchmark::State& state) {
  ControllerWithReminders fixture;
  for (auto _ : state) {
    fixture.controller->_reloadFromDb();
    // Pending events are handled with the timer paused, so they neither count towards the reload
    // nor pile up between iterations.
    state.PauseTiming();
    QCoreApplication::processEvents();
    state.ResumeTiming();
  }
}
// Real time, not CPU time, decides how many iterations run.
BENCHMARK(BM_ReloadFromDb)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ScheduledNotificationsMessage(benchmark::State& state) {
  ControllerWithReminders fixture;
  const std::vector<Reminder> active = fixture.store->listActive();
  qint64 bytes = 0;
  for (auto _ : state) {
    // Building the schedule, converting its entries to maps and encoding the call are all timed;
    // listing the reminders is not.
    const NativeSchedule schedule =
        buildNativeSchedule(active, fixture.controller->settings(), fixture.clock.nowMs(), {});
    Value::List items;
    for (const ScheduledNotificationItem& item : schedule.entries) items.push_back(item.toMap());
    bytes = MethodCodec::encodeCall({QStringLiteral("syncScheduledNotifications"),
                                     Value::Map{{"items", std::move(items)}}})
                .size();
    benchmark::DoNotOptimize(bytes);
  }
  state.counters["message_bytes"] = double(bytes);
  // Computed as three entries per reminder, 30,000 for 10,000, rather than counted from the
  // schedule.
  state.counters["entries"] = double(3 * active.size());
}
BENCHMARK(BM_ScheduledNotificationsMessage)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tickvale

// The application object has to exist before the benchmarks run, because their fixtures process
// events through it.
int main(int argc, char** argv) {
  QCoreApplication application(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
