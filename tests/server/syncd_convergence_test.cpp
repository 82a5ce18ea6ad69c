/*
 * Checks that two copies of the app's sync code end up with the same reminders by syncing through
 * the real server, which runs in the test's own process. Each test links a shared key, builds
 * devices with a store and clock of their own, and syncs them in turn. A change reaches the other
 * device only after its maker has synced and then the other, so the order of those calls is part
 * of each test.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QSslConfiguration>

#include <filesystem>
#include <vector>

#include "in_process_server.h"
#include "storage/account_directory.h"
#include "synced_device.h"
#include "test_certificates.h"

namespace tickvale::testing {
namespace {

using syncd::testing::InProcessServer;

constexpr const char* kSharedKey = "tkv_laptop_and_desktop_share_this_0001";

// The real server on a SQLite file, with the shared key linked by the operator.
struct LinkedServer {
  // dir is declared before server, so the directory exists before the server opens it and goes
  // after the server has stopped. The account is linked before a device can connect.
  explicit LinkedServer(std::optional<syncd::TlsFiles> tls = std::nullopt)
      : server(syncd::StorageLocation{.dataDir = std::filesystem::path(dir.path().toStdString()),
                                      .databaseUrl = {}},
               false, std::move(tls)) {
    const syncd::ConnectionPool::Lease connection = server.pool().lease();
    syncd::AccountDirectory(*connection).link(syncd::AccountKey::fromKey(kSharedKey));
  }

  QTemporaryDir dir;
  InProcessServer server;
};

// Makes the app's connections trust authority, as a system with it installed does, while it lives.
class TrustedAuthority {
 public:
  // Qt's default TLS configuration is shared by the whole process, so the old one is kept and put
  // back by the destructor.
  explicit TrustedAuthority(const std::filesystem::path& authority)
      : _before(QSslConfiguration::defaultConfiguration()) {
    QSslConfiguration trusting = _before;
    trusting.addCaCertificates(QString::fromStdString(authority.string()));
    QSslConfiguration::setDefaultConfiguration(trusting);
  }
  ~TrustedAuthority() { QSslConfiguration::setDefaultConfiguration(_before); }

 private:
  QSslConfiguration _before;
};

// The app's default address ends in "/sync"; the server answers there too.
QString serverUrl(const InProcessServer& server) {
  // The origin carries the scheme, so the same helper serves the HTTP and HTTPS tests.
  return QString::fromStdString(server.origin()) + QStringLiteral("/sync/");
}

TEST(SyncdConvergenceTest, TwoAppsConvergeThroughTheServer) {
  LinkedServer linked;
  SyncedDevice laptop(serverUrl(linked.server), kSharedKey);
  SyncedDevice desktop(serverUrl(linked.server), kSharedKey);
  // Five seconds ahead, so the desktop's change to bread is newer than the laptop's creation of
  // it.
  desktop.clock.advanceMs(5000);

  const Reminder bread = laptop.store->createReminder(DeviceStore::kStartMs + 3'600'000, "bread");
  ASSERT_TRUE(laptop.sync());
  ASSERT_TRUE(desktop.sync());
  const std::vector<Reminder> onDesktop = desktop.store->listActive();
  ASSERT_EQ(onDesktop.size(), 1u);
  EXPECT_EQ(onDesktop[0].syncId, bread.syncId);

  // Row ids belong to one store, so the desktop uses its own id here and the laptop looks the
  // reminder up by bread.id; only syncId is shared.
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
  SyncedDevice laptop(serverUrl(linked.server), kSharedKey);
  SyncedDevice desktop(serverUrl(linked.server), kSharedKey);
  const Reminder call = laptop.store->createReminder(DeviceStore::kStartMs + 3'600'000, "call");

  // The cycle has read the store and sent its request when the edit lands.
  QCoro::Task<bool> cycle = laptop.service.syncNow();
  // Moving the clock gives the edit a later time than the version already sent, so the
  // acknowledgement of that version does not cover it.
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

TEST(SyncdConvergenceTest, AppsSyncOverTheServersOwnHttps) {
  QTemporaryDir certificatesDir;
  const syncd::testing::TestCertificates certificates(certificatesDir.path().toStdString());
  LinkedServer linked(certificates.server());
  ASSERT_THAT(linked.server.origin(), ::testing::StartsWith("https://"));
  {
    SyncedDevice stranger(serverUrl(linked.server), kSharedKey);
    // This reminder never leaves the stranger's store, which is why one row is expected at the
    // end.
    stranger.store->createReminder(DeviceStore::kStartMs + 3'600'000, "tea");
    EXPECT_FALSE(stranger.sync()) << "a certificate no trusted authority signed is refused";
  }

  // Qt keeps a refused certificate's verdict for the life of its network manager: the devices
  // start once the authority is trusted, as an app started after installing it does.
  const TrustedAuthority trusted(certificates.authority());
  SyncedDevice laptop(serverUrl(linked.server), kSharedKey);
  SyncedDevice desktop(serverUrl(linked.server), kSharedKey);
  laptop.store->createReminder(DeviceStore::kStartMs + 3'600'000, "bread");
  ASSERT_TRUE(laptop.sync());
  ASSERT_TRUE(desktop.sync());
  EXPECT_EQ(desktop.rows(), laptop.rows());
  EXPECT_EQ(desktop.rows().size(), 1u);
  EXPECT_TRUE(laptop.store->listDirtyReminders().empty());
}

}  // namespace
}  // namespace tickvale::testing
