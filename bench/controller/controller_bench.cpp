// What one user action costs on App's thread: the store write, _reloadFromDb of the four lists,
// both publications and their encoding for the channel. Also the size of the
// syncScheduledNotifications message.
#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <SQLiteCpp/Transaction.h>
#include <benchmark/benchmark.h>

#include "controller/native_schedule_builder.h"
#include "controller/tickvale_app_state.h"
#include "engine/method_codec.h"
#include "manual_clock.h"

namespace tickvale {
namespace {

constexpr qint64 kMinute = 60'000;
constexpr qint64 kDay = 86'400'000;

// Active reminders a minute apart from now on, then completed, trashed and noted ones until the
// file holds totalRows.
void fillStore(const QString& path, qint64 nowMs, int activeRows, int totalRows) {
  SQLite::Database db(path.toStdString(), SQLite::OPEN_READWRITE);
  SQLite::Transaction transaction(db);
  SQLite::Statement insert(db,
                           "INSERT INTO reminders (sync_id, text, due_at, status, created_at, "
                           "updated_at, dirty) VALUES (?, ?, ?, ?, ?, ?, 0)");
  const char* inactive[] = {"done", "cancelled", "note"};
  for (int i = 0; i < totalRows; ++i) {
    const bool active = i < activeRows;
    insert.bind(1, ReminderDatabase::generateUuidV4().toStdString());
    insert.bind(2, QStringLiteral("Позвонить в банк насчёт карты %1").arg(i).toStdString());
    insert.bind(
        3, static_cast<int64_t>(active ? nowMs + (i + 1) * kMinute : nowMs - (i % 900) * kDay));
    insert.bind(4, active ? "scheduled" : inactive[i % 3]);
    insert.bind(5, static_cast<int64_t>(nowMs - 400 * kDay + i));
    insert.bind(6, static_cast<int64_t>(nowMs - 300 * kDay + i));
    insert.exec();
    insert.reset();
  }
  transaction.commit();
}

struct ControllerWithReminders {
  QTemporaryDir directory;
  testing::ManualClock clock{QDateTime(QDate(2026, 12, 16), QTime(10, 0))};
  MethodChannel app{QStringLiteral("org.tickvale/macos")};
  MethodChannel host{QStringLiteral("org.tickvale/macos")};
  std::unique_ptr<ReminderDatabase> store;
  std::unique_ptr<TickvaleAppState> controller;

  ControllerWithReminders(int activeRows, int totalRows) {
    MethodChannel::link(app, host);
    host.setMethodCallHandler(
        [](const MethodCall&, const MethodResult& result) { result.success(); });
    const QString path = directory.filePath(QStringLiteral("tickvale.db"));
    ReminderDatabase::openFile(path, clock)->close();
    fillStore(path, clock.nowMs(), activeRows, totalRows);
    store = ReminderDatabase::openFile(path, clock);
    AppSettings settings = store->getSettings(AppLang::ru);
    settings.autoCheckUpdates = false;
    store->saveSettings(settings);
    controller = std::make_unique<TickvaleAppState>(
        *store, TickvaleAppState::Environment{.clock = clock, .channel = app});
    QCoreApplication::processEvents();
  }
};

// The host's side of the calls (decoding, answering) runs outside the timed part.
void deliverToHost(benchmark::State& state) {
  state.PauseTiming();
  QCoreApplication::processEvents();
  state.ResumeTiming();
}

// Arguments: active reminders, rows in the file.
void BM_ReloadFromDb(benchmark::State& state) {
  ControllerWithReminders fixture(int(state.range(0)), int(state.range(1)));
  for (auto _ : state) {
    fixture.controller->_reloadFromDb();
    deliverToHost(state);
  }
}
BENCHMARK(BM_ReloadFromDb)
    ->Args({1'000, 1'000})
    ->Args({10'000, 10'000})
    ->Args({10'000, 100'000})
    ->Unit(benchmark::kMillisecond);

// A snooze from a notification button: one reminder moves to another time, every other one
// stays as it was. Arguments as above.
void BM_OneActionEndToEnd(benchmark::State& state) {
  const int active = int(state.range(0));
  ControllerWithReminders fixture(active, int(state.range(1)));
  const std::vector<Reminder> reminders = fixture.controller->activeReminders();
  std::size_t next = 0;
  for (auto _ : state) {
    const Reminder& reminder = reminders[next++ % reminders.size()];
    fixture.controller->_snoozeMinutes(reminder.id, 10 + qint64(next % (active / 2)));
    deliverToHost(state);
  }
}
BENCHMARK(BM_OneActionEndToEnd)
    ->Args({1'000, 1'000})
    ->Args({10'000, 100'000})
    ->Unit(benchmark::kMillisecond);

void BM_ScheduledNotificationsMessage(benchmark::State& state) {
  ControllerWithReminders fixture(10'000, 10'000);
  const std::vector<Reminder> active = fixture.store->listActive();
  qint64 bytes = 0;
  for (auto _ : state) {
    // A fresh builder each time: what the first publication of a run costs.
    const NativeSchedule schedule = NativeScheduleBuilder().build(
        active, fixture.controller->settings(), fixture.clock.nowMs(), {});
    bytes = MethodCodec::encodeCall({QStringLiteral("syncScheduledNotifications"),
                                     Value::Map{{"items", schedule.entries}}})
                .size();
    benchmark::DoNotOptimize(bytes);
  }
  state.counters["message_bytes"] = double(bytes);
  state.counters["entries"] = double(3 * active.size());
}
BENCHMARK(BM_ScheduledNotificationsMessage)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tickvale
