/*
 * Runs whole sync rounds between app instances and a small in-memory server over loopback HTTP,
 * then compares their stores. A device posts its changes and its cursor; the server files them
 * under the device's key and answers with the items numbered above that cursor. Devices meet only
 * through the server, so the order of the sync() calls decides what each of them knows.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "synced_device.h"

namespace tickvale::testing {
namespace {

using nlohmann::json;

// A sync server in miniature: one list of items per sync key, each item numbered by a sequence
// that the cursor follows. A change older than the stored copy is rejected.
class MiniSyncServer {
 public:
  MiniSyncServer() {
    _server.http().Post(
        "/v1/sync", [this](const httplib::Request& request, httplib::Response& reply) {
          // Requests are handled on the HTTP server's own threads, and every device shares the
          // accounts and the sequence, so the lock covers the whole answer.
          const std::lock_guard lock(_mutex);
          reply.set_content(
              answer(request.get_header_value("Authorization"), json::parse(request.body)).dump(),
              "application/json");
        });
  }

  QString origin() const { return _server.origin(); }

 private:
  json answer(const std::string& account, const json& request) {
    // The Authorization header itself is the account name: equal keys share one map, and a new key
    // starts with an empty one.
    std::map<std::string, json>& items = _accounts[account];
    json applied = json::array();
    json rejected = json::array();
    for (json change : request.at("changes")) {
      const std::string syncId = change.at("sync_id");
      const auto stored = items.find(syncId);
      // Only a strictly newer stored copy wins. With 5 stored, a change stamped 4 is rejected
      // while another stamped 5 replaces it.
      if (stored != items.end() && stored->second.at("updated_at") > change.at("updated_at")) {
        rejected.push_back(syncId);
        continue;
      }
      // A fresh number on each write lifts the item above cursors already handed out, so other
      // devices receive it again.
      change["seq"] = ++_seq;
      items[syncId] = change;
      applied.push_back(syncId);
    }
    json changed = json::array();
    for (const auto& [syncId, item] : items) {
      // This includes items the same request has just stored, so a device also gets its own
      // changes back.
      if (item.at("seq") > request.at("cursor")) changed.push_back(item);
    }
    return {{"applied", applied}, {"rejected", rejected}, {"items", changed}, {"cursor", _seq}};
  }

  LoopbackServer _server;
  std::mutex _mutex;
  std::map<std::string, std::map<std::string, json>> _accounts;
  qint64 _seq = 0;
};

using Device = SyncedDevice;

constexpr const char* kSharedKey = "tkv_shared_key_of_both_devices_0001";

TEST(TwoDevicesTest, DevicesSharingAKeyConverge) {
  MiniSyncServer server;
  Device laptop(server.origin(), kSharedKey);
  Device desktop(server.origin(), kSharedKey);
  Device stranger(server.origin(), "tkv_someone_else_entirely_000000001");
  desktop.clock.advanceMs(5000);

  const Reminder bread = laptop.store->createReminder(Device::kStartMs + 3'600'000, "bread");
  ASSERT_TRUE(laptop.sync());
  ASSERT_TRUE(desktop.sync());
  const auto onDesktop = desktop.store->listActive();
  ASSERT_EQ(onDesktop.size(), 1u);
  EXPECT_EQ(onDesktop[0].syncId, bread.syncId);
  EXPECT_FALSE(onDesktop[0].dirty);

  ASSERT_TRUE(desktop.store->setStatus(onDesktop[0].id, ReminderStatus::done));
  desktop.store->createReminder(Device::kStartMs + 7'200'000, "milk");
  // The desktop uploads both changes, the laptop fetches them, and the last round lets the desktop
  // catch up with anything the laptop sent.
  ASSERT_TRUE(desktop.sync());
  ASSERT_TRUE(laptop.sync());
  ASSERT_TRUE(desktop.sync());

  EXPECT_EQ(laptop.store->getReminder(bread.id)->status, ReminderStatus::done);
  EXPECT_EQ(laptop.rows(), desktop.rows());
  EXPECT_EQ(laptop.rows().size(), 2u);
  EXPECT_TRUE(laptop.store->listDirtyReminders().empty());
  EXPECT_TRUE(desktop.store->listDirtyReminders().empty());

  ASSERT_TRUE(stranger.sync());
  EXPECT_TRUE(stranger.rows().empty());
}

TEST(TwoDevicesTest, AReminderTrashedBeforeTheOtherDeviceSawItIsNotCreatedThere) {
  MiniSyncServer server;
  Device laptop(server.origin(), kSharedKey);
  Device desktop(server.origin(), kSharedKey);

  const Reminder mistake = laptop.store->createReminder(Device::kStartMs + 3'600'000, "typo");
  laptop.clock.advanceMs(1);
  ASSERT_TRUE(laptop.store->setStatus(mistake.id, ReminderStatus::cancelled));
  ASSERT_TRUE(laptop.sync());
  // rows() also covers the trash, so the check below means the desktop has no trace of the
  // reminder.
  ASSERT_TRUE(desktop.sync());

  EXPECT_TRUE(desktop.rows().empty());
  EXPECT_EQ(laptop.store->listTrash().size(), 1u);
}

}  // namespace
}  // namespace tickvale::testing
