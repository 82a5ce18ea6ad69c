#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <SQLiteCpp/Transaction.h>
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "core/database/reminder_database.h"
#include "manual_clock.h"

namespace tickvale {
namespace {

constexpr qint64 kNowMs = 1'767'225'600'000;  // 2026-01-01 00:00 UTC
constexpr qint64 kDay = 86'400'000;
constexpr int kRows = 100'000;
constexpr int kActiveRows = 10'000;
// Rows changed locally and not yet acknowledged: a busy afternoon's worth.
constexpr int kDirtyRows = 2'000;

// 100,000 reminders, 10,000 of them active and due in the future (so nothing is due and no
// repeat has come), the rest completed, trashed or notes; a few thousand dirty.
void fillFixture(const QString& path) {
  SQLite::Database db(path.toStdString(), SQLite::OPEN_READWRITE);
  SQLite::Transaction transaction(db);
  SQLite::Statement insert(
      db,
      "INSERT INTO reminders (sync_id, text, due_at, status, next_nag_at, created_at, "
      "updated_at, dirty) VALUES (?, ?, ?, ?, ?, ?, ?, ?)");
  const char* inactive[] = {"done", "cancelled", "note"};
  for (int i = 0; i < kRows; ++i) {
    const bool active = i < kActiveRows;
    const bool sent = active && i % 10 == 0;
    const qint64 due = active ? kNowMs + (i % 5000 + 1) * 60'000 : kNowMs - (i % 900) * kDay;
    insert.bind(1, ReminderDatabase::generateUuidV4().toStdString());
    insert.bind(2, "reminder text number " + std::to_string(i));
    insert.bind(3, static_cast<int64_t>(due));
    insert.bind(4, active ? (sent ? "sent" : "scheduled") : inactive[i % 3]);
    if (sent) {
      insert.bind(5, static_cast<int64_t>(kNowMs + kDay));
    } else {
      insert.bind(5);
    }
    insert.bind(6, static_cast<int64_t>(kNowMs - 400 * kDay + i));
    insert.bind(7, static_cast<int64_t>(kNowMs - 300 * kDay + i * 7 % 100'000));
    insert.bind(8, i % (kRows / kDirtyRows) == 0 ? 1 : 0);
    insert.exec();
    insert.reset();
  }
  transaction.commit();
}

// The filled file, built once per run; every benchmark works on its own copy of it, so what
// one benchmark writes never reaches the figures of the next.
const QString& templateFile() {
  static QTemporaryDir dir;
  static const QString path = [] {
    const QString file = dir.filePath(QStringLiteral("template.db"));
    testing::ManualClock clock{kNowMs};
    ReminderDatabase::openFile(file, clock)->close();
    fillFixture(file);
    return file;
  }();
  return path;
}

class StoreFixture : public benchmark::Fixture {
 public:
  void SetUp(const benchmark::State&) override {
    dir = std::make_unique<QTemporaryDir>();
    QFile::copy(templateFile(), path());
    arrange();
    store = ReminderDatabase::openFile(path(), clock);
  }

  void TearDown(const benchmark::State&) override {
    store.reset();
    dir.reset();
  }

  QString path() const { return dir->filePath(QStringLiteral("tickvale.db")); }

  // Changes the copy before the store opens it.
  virtual void arrange() {}

  std::unique_ptr<QTemporaryDir> dir;
  testing::ManualClock clock{kNowMs};
  std::unique_ptr<ReminderDatabase> store;
};

// After a change of sync account every reminder waits for upload.
class EveryRowDirtyFixture : public StoreFixture {
 public:
  void arrange() override {
    SQLite::Database(path().toStdString(), SQLite::OPEN_READWRITE)
        .exec("UPDATE reminders SET dirty = 1");
  }
};

BENCHMARK_F(StoreFixture, ListActive)(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(store->listActive());
}

// Reference for the figure above: stepping the same rows with nothing decoded, which is what
// SQLite alone costs on the machine at hand.
BENCHMARK_F(StoreFixture, ActiveRowsScanBaseline)(benchmark::State& state) {
  SQLite::Database db(path().toStdString(), SQLite::OPEN_READONLY | SQLite::OPEN_NOMUTEX);
  for (auto _ : state) {
    SQLite::Statement scan(db, "SELECT * FROM reminders WHERE status IN ('scheduled', 'sent')");
    int64_t rows = 0;
    while (scan.executeStep()) ++rows;
    benchmark::DoNotOptimize(rows);
  }
}

// What every action reloads: the four lists in the order the controller reads them.
BENCHMARK_F(StoreFixture, ReloadFourLists)(benchmark::State& state) {
  for (auto _ : state) {
    benchmark::DoNotOptimize(store->listActive());
    benchmark::DoNotOptimize(store->listCompleted());
    benchmark::DoNotOptimize(store->listTrash());
    benchmark::DoNotOptimize(store->listNotes());
  }
}

BENCHMARK_F(StoreFixture, TakeDueWithNothingDue)(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(store->takeDue(kNowMs));
}

BENCHMARK_F(StoreFixture, TakeNagsWithNothingDue)(benchmark::State& state) {
  for (auto _ : state)
    benchmark::DoNotOptimize(store->takeNags(kNowMs + kDay, kNowMs, 345 * 60'000));
}

BENCHMARK_F(StoreFixture, ListDirtyReminders)(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(store->listDirtyReminders());
}

BENCHMARK_F(EveryRowDirtyFixture, ListDirtyRemindersEveryRowDirty)(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(store->listDirtyReminders());
}

BENCHMARK_F(StoreFixture, CreateReminder)(benchmark::State& state) {
  for (auto _ : state) {
    benchmark::DoNotOptimize(store->createReminder(kNowMs + kDay, QStringLiteral("new one")));
  }
}

// 500 received reminders: half update existing rows with a newer version, half are new.
BENCHMARK_F(StoreFixture, MergeRemoteReminders500)(benchmark::State& state) {
  std::vector<Reminder> existing = store->listActive();
  existing.resize(250);
  qint64 version = kNowMs;
  for (auto _ : state) {
    state.PauseTiming();
    std::vector<RemoteReminderDto> items;
    ++version;
    for (const Reminder& r : existing) {
      items.push_back({.syncId = r.syncId,
                       .text = QStringLiteral("changed elsewhere"),
                       .dueAt = r.dueAt,
                       .status = ReminderStatus::scheduled,
                       .createdAt = r.createdAt,
                       .updatedAt = version});
    }
    for (int i = 0; i < 250; ++i) {
      items.push_back({.syncId = ReminderDatabase::generateUuidV4(),
                       .text = QStringLiteral("from the bot"),
                       .dueAt = kNowMs + kDay,
                       .status = ReminderStatus::scheduled,
                       .createdAt = kNowMs,
                       .updatedAt = version});
    }
    state.ResumeTiming();
    benchmark::DoNotOptimize(store->mergeRemoteReminders(items));
  }
}

}  // namespace
}  // namespace tickvale

BENCHMARK_MAIN();
