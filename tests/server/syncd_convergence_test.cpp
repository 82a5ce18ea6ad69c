/*
 * Syncs two app devices that share one key through an in-process server and checks that both
 * stores end up equal. Each test builds a LinkedServer first, then two SyncedDevice objects
 * pointed at its address. Changes travel by explicit sync() calls, so a device sees the other's
 * edit after the editor has synced and it has synced in turn.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "in_process_server.h"
#include "storage/account_directory.h"
#include "synced_device.h"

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

  // Declared before the server so that it is destroyed after it: the directory with the database
  // must outlast the server using it.
  QTemporaryDir dir;
  InProcessServer server;
};

// The app's default address ends in "/sync"; the server answers there too.
QString serverUrl(const InProcessServer& server) {
  return QString::fromStdString(server.origin()) + QStringLiteral("/sync/");
}

TEST(SyncdConvergenceTest, TwoAppsConvergeThroughTheServer) {
  LinkedServer linked;
  SyncedDevice laptop(serverUrl(linked.server), kSharedKey);
  SyncedDevice desktop(serverUrl(linked.server), kSharedKey);
  // Puts the desktop 5 s ahead, so that its later edit of the laptop's reminder carries a newer
  // time than the copy already stored.
  desktop.clock.advanceMs(5000);

  const Reminder bread = laptop.store->createReminder(DeviceStore::kStartMs + 3'600'000, "bread");
  ASSERT_TRUE(laptop.sync());
  ASSERT_TRUE(desktop.sync());
  const std::vector<Reminder> onDesktop = desktop.store->listActive();
  ASSERT_EQ(onDesktop.size(), 1u);
  EXPECT_EQ(onDesktop[0].syncId, bread.syncId);

  ASSERT_TRUE(desktop.store->setStatus(onDesktop[0].id, ReminderStatus::done));
  desktop.store->createReminder(DeviceStore::kStartMs + 7'200'000, "milk");
  // The order matters: the desktop uploads first, so that the laptop's single sync can fetch both
  // the new status and the second reminder.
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
  SyncedDevice laptop(serverUrl(linked.server), kSharedKey);
  SyncedDevice desktop(serverUrl(linked.server), kSharedKey);
  const Reminder call = laptop.store->createReminder(DeviceStore::kStartMs + 3'600'000, "call");

  // The cycle has read the store and sent its request when the edit lands.
  QCoro::Task<bool> cycle = laptop.service.syncNow();
  laptop.clock.advanceMs(1000);
  ASSERT_TRUE(laptop.store->renameReminder(call.id, "call Bob"));
  ASSERT_TRUE(awaitTask(std::move(cycle)));
  // The reply confirms the text that was sent, not the rename. Clearing the flag here would leave
  // "call Bob" on the laptop, with nothing to make the next cycle upload it.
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
