/*
 * Times a whole sync cycle of SyncService over loopback HTTP, with a store of 100,000 reminders on
 * disk and 500 changes going each way. The store is opened first, then filled through a separate
 * SQLite connection, and the sync ids from that filling tell the in-process server which rows it
 * can send back changed. Before each cycle another batch of rows is marked dirty with the timer
 * paused, so the figure covers the sync alone.
 */
#include <QString>
#include <QTemporaryDir>

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <SQLiteCpp/Transaction.h>
#include <benchmark/benchmark.h>
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include <qcoro/qcorotask.h>

#include "core/database/reminder_database.h"
#include "core/sync/sync_service.h"
#include "manual_clock.h"

namespace tickvale {
namespace {

using nlohmann::json;

constexpr qint64 kNowMs = 1'767'225'600'000;  // 2026-01-01 00:00 UTC
constexpr int kStoreRows = 100'000;
// Sets the rows marked dirty per cycle, the items in each reply and the step from one round's rows
// to the next.
constexpr int kBatch = 500;
constexpr const char* kKey = "tkv_benchmark_key_0123456789abcdef";

// Inserts the rows in one transaction, every one already acknowledged; returns their sync ids.
std::vector<std::string> fillStore(const std::string& path) {
  std::vector<std::string> syncIds;
  // Opened without the create flag, so the file and its reminders table must exist already:
  // ReminderDatabase::openFile has to run before this.
  SQLite::Database db(path, SQLite::OPEN_READWRITE);
  SQLite::Transaction transaction(db);
  SQLite::Statement insert(db,
                           "INSERT INTO reminders (sync_id, text, due_at, status, created_at, "
                           "updated_at, dirty) VALUES (?, ?, ?, ?, ?, ?, 0)");
  const char* statuses[] = {"scheduled", "done", "cancelled", "note"};
  for (int i = 0; i < kStoreRows; ++i) {
    syncIds.push_back(ReminderDatabase::generateUuidV4().toStdString());
    insert.bind(1, syncIds.back());
    insert.bind(2, "reminder number " + std::to_string(i));
    // Due times repeat every 5,000 rows: row 4999 is due 4,999 minutes after kNowMs, row 5000 at
    // kNowMs again.
    insert.bind(3, static_cast<int64_t>(kNowMs + (i % 5000) * 60'000));
    insert.bind(4, statuses[i % 4]);
    insert.bind(5, static_cast<int64_t>(kNowMs - i));
    insert.bind(6, static_cast<int64_t>(kNowMs - i));
    insert.exec();
    insert.reset();
  }
  transaction.commit();
  return syncIds;
}

// The other end: acknowledges every change and sends kBatch items back, half of them newer
// copies of rows the store has, half new reminders.
class BenchServer {
 public:
  explicit BenchServer(std::vector<std::string> known) : _known(std::move(known)) {
    _server.Post("/v1/sync", [this](const httplib::Request& request, httplib::Response& reply) {
      // With the charset parameter cpp-httplib leaves the body uncompressed: its brotli
      // encoder would cost more than the whole cycle and measure only this stand-in server.
      reply.set_content(answer(json::parse(request.body)).dump(),
                        "application/json; charset=utf-8");
    });
    // As production servers do; otherwise Nagle's algorithm holds the body behind the headers.
    _server.set_tcp_nodelay(true);
    // Binding here, before the thread starts, makes the port known to origin() as soon as the
    // constructor returns. Listening blocks, hence the thread; the loop below waits for it at most
    // 5 seconds.
    _port = _server.bind_to_any_port("127.0.0.1");
    _thread = std::thread([this] { _server.listen_after_bind(); });
    for (int i = 0; i < 500 && !_server.is_running(); ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
  }

  ~BenchServer() {
    // Stopping makes the blocking listen call return; without it the join would wait forever.
    _server.stop();
    _thread.join();
  }

  QString origin() const { return QStringLiteral("http://127.0.0.1:%1").arg(_port); }

 private:
  json answer(const json& request) {
    json applied = json::array();
    for (const json& change : request.at("changes")) applied.push_back(change.at("sync_id"));
    const int round = ++_round;
    json items = json::array();
    for (int i = 0; i < kBatch; ++i) {
      const bool update = i % 2 == 0;
      // Even items walk through the known rows and wrap at the end: round 1 takes indices 500, 502
      // up to 998, and round 200 starts again at index 0.
      const std::string syncId = update ? _known[(round * kBatch + i) % _known.size()]
                                        : ReminderDatabase::generateUuidV4().toStdString();
      items.push_back({{"sync_id", syncId},
                       {"text", "changed elsewhere " + std::to_string(i)},
                       {"origin", nullptr},
                       {"origin_url", nullptr},
                       {"due_at", kNowMs + 3'600'000 + i},
                       {"status", i % 3 == 0 ? "done" : "scheduled"},
                       {"next_nag_at", nullptr},
                       {"nag_count", 0},
                       {"created_at", kNowMs - 1000},
                       {"updated_at", kNowMs + round},
                       {"seq", round * kBatch + i}});
    }
    return {{"applied", applied}, {"items", items}, {"cursor", round * kBatch}};
  }

  std::vector<std::string> _known;
  httplib::Server _server;
  int _port = 0;
  std::thread _thread;
  // Atomic because the handler runs on the HTTP library's threads, not on the one that built the
  // server.
  std::atomic<int> _round = 0;
};

void BM_SyncCycle500Up500Down(benchmark::State& state) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("tickvale.db"));
  testing::ManualClock clock{kNowMs};
  auto store = ReminderDatabase::openFile(path, clock);
  const std::vector<std::string> syncIds = fillStore(path.toStdString());
  BenchServer server(syncIds);
  const AppSettings settings = AppSettings{}.copyWith({.syncEnabled = true,
                                                       .syncServerUrl = server.origin(),
                                                       .syncKey = QString::fromLatin1(kKey)});
  // The callback refers to the local settings, and the service uses the store and the clock, so
  // all three are declared earlier and destroyed later than the service.
  SyncService service(
      *store, [&] { return settings; }, [](const MergeRemoteResult&) {}, [](const SyncSnapshot&) {},
      clock);
  SQLite::Database raw(path.toStdString(), SQLite::OPEN_READWRITE);
  SQLite::Statement markDirty(
      raw, "UPDATE reminders SET dirty = 1, updated_at = updated_at + 1 WHERE id > ? AND id <= ?");

  int round = 0;
  for (auto _ : state) {
    state.PauseTiming();
    // Wraps at 99,500 so that a full batch always fits. Round 0 marks ids 1 to 500, round 198
    // marks 99,001 to 99,500, and round 199 is back at 1.
    const int first = (round++ * kBatch) % (kStoreRows - kBatch);
    markDirty.bind(1, first);
    markDirty.bind(2, first + kBatch);
    // Runs outside a transaction, so the change is committed at once and the store's own
    // connection can see it when the cycle starts.
    markDirty.exec();
    markDirty.reset();
    state.ResumeTiming();

    // Runs the event loop until the coroutine finishes, so the time includes the server's work and
    // the network round trip. A false result marks the benchmark as failed instead of letting a
    // broken cycle count as a fast one.
    if (!QCoro::waitFor(service.syncNow())) state.SkipWithError("the cycle failed");
  }
}
BENCHMARK(BM_SyncCycle500Up500Down)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
}  // namespace tickvale
