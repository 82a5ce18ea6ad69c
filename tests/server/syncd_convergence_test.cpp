#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <tuple>
#include <vector>

#include "await_task.h"
#include "in_process_server.h"
#include "storage/account_directory.h"
#include "sync_fixture.h"

namespace tickvale::testing {
namespace {

using syncd::testing::InProcessServer;

constexpr const char* kSharedKey = "tkv_laptop_and_desktop_share_this_0001";

// The real server on a SQLite file, with the shared key linked by the operator.
struct LinkedServer {
  LinkedServer()
      : server(syncd::StorageLocation{.dataDir = std::filesystem::path(dir.path().toStdString()),
                                      .databaseUrl = {}},
               false) {
    const syncd::ConnectionPool::Lease connection = server.pool().lease();
    syncd::AccountDirectory(*connection).link(syncd::AccountKey::fromKey(kSharedKey));
  }

  QTemporaryDir dir;
  InProcessServer server;
};

// One installation of the app: its own store and the app's own sync engine.
struct App : DeviceStore {
  explicit App(const std::string& origin)
      : settings(AppSettings{}.copyWith(
            // The app's default address ends in "/sync"; the server answers there too.
            {.syncEnabled = true,
             .syncServerUrl = QString::fromStdString(origin) + QStringLiteral("/sync/"),
             .syncKey = QString::fromLatin1(kSharedKey)})),
        engine(
            *store, [this] { return settings; }, [](const MergeRemoteResult&) {},
            [](const SyncSnapshot&) {}, clock) {}

  bool sync() { return awaitTask(engine.syncNow()); }

  // What the other installation can know of every row.
  std::vector<std::tuple<QString, QString, qint64, ReminderStatus, qint64>> rows() {
    std::vector<std::tuple<QString, QString, qint64, ReminderStatus, qint64>> all;
    for (const auto& list :
         {store->listActive(), store->listCompleted(), store->listTrash(), store->listNotes()}) {
      for (const Reminder& r : list)
        all.emplace_back(r.syncId, r.text, r.dueAt, r.status, r.updatedAt);
    }
    std::sort(all.begin(), all.end());
    return all;
  }

  AppSettings settings;
  SyncService engine;
};

TEST(SyncdConvergenceTest, TwoAppsConvergeThroughTheServer) {
  LinkedServer linked;
  App laptop(linked.server.origin());
  App desktop(linked.server.origin());
  desktop.clock.advanceMs(5000);

  const Reminder bread = laptop.store->createReminder(DeviceStore::kStartMs + 3'600'000, "bread");
  ASSERT_TRUE(laptop.sync());
  ASSERT_TRUE(desktop.sync());
  const std::vector<Reminder> onDesktop = desktop.store->listActive();
  ASSERT_EQ(onDesktop.size(), 1u);
  EXPECT_EQ(onDesktop[0].syncId, bread.syncId);

  ASSERT_TRUE(desktop.store->setStatus(onDesktop[0].id, ReminderStatus::done));
  desktop.store->createReminder(DeviceStore::kStartMs + 7'200'000, "milk");
  ASSERT_TRUE(desktop.sync());
  ASSERT_TRUE(laptop.sync());

  EXPECT_EQ(laptop.store->getReminder(bread.id)->status, ReminderStatus::done);
  EXPECT_EQ(laptop.rows().size(), 2u);
  EXPECT_EQ(laptop.rows(), desktop.rows());
  EXPECT_TRUE(laptop.store->listDirtyReminders().empty());
  EXPECT_TRUE(desktop.store->listDirtyReminders().empty());
}

TEST(SyncdConvergenceTest, AnEditMadeDuringAnExchangeStaysDirtyAndArrivesNextCycle) {
  LinkedServer linked;
  App laptop(linked.server.origin());
  App desktop(linked.server.origin());
  const Reminder call = laptop.store->createReminder(DeviceStore::kStartMs + 3'600'000, "call");

  // The cycle has read the store and sent its request when the edit lands.
  QCoro::Task<bool> cycle = laptop.engine.syncNow();
  laptop.clock.advanceMs(1000);
  ASSERT_TRUE(laptop.store->renameReminder(call.id, "call Bob"));
  ASSERT_TRUE(awaitTask(std::move(cycle)));
  EXPECT_TRUE(laptop.store->getReminder(call.id)->dirty);

  ASSERT_TRUE(desktop.sync());
  ASSERT_EQ(desktop.store->listActive().size(), 1u);
  EXPECT_EQ(desktop.store->listActive()[0].text, "call");

  ASSERT_TRUE(laptop.sync());
  EXPECT_FALSE(laptop.store->getReminder(call.id)->dirty);
  ASSERT_TRUE(desktop.sync());
  EXPECT_EQ(desktop.store->listActive()[0].text, "call Bob");
  EXPECT_EQ(laptop.rows(), desktop.rows());
}

}  // namespace
}  // namespace tickvale::testing
