#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <pqxx/connection>
#include <pqxx/except>
#include <pqxx/nontransaction>

#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "backend_fixture.h"
#include "storage/connection_pool.h"
#include "sync_client.h"
#include "syncd_process.h"

namespace tickvale::syncd::testing {
namespace {

using namespace std::chrono_literals;
using ::testing::IsEmpty;

constexpr std::size_t kConnections = 4;

// The database of a pool's connections, as its administrator sees it from a session of their own.
class DatabaseAdmin {
 public:
  explicit DatabaseAdmin(ConnectionPool& pool)
      : _connection(sharedCluster().url("postgres")),
        _name(pool.withConnection([](SqlConnection& connection) {
          return connection.run("SELECT current_database()").at(0).text(0);
        })) {}

  // Ends every session on the database, as a restart of the server does, and waits until they
  // are gone.
  void endSessions() {
    _exec("SELECT pg_terminate_backend(pid, 10000) FROM pg_stat_activity WHERE datname = " +
          _connection.quote(_name));
  }

  void allowConnections(bool allowed) {
    _exec("ALTER DATABASE " + _connection.quote_name(_name) + " ALLOW_CONNECTIONS " +
          (allowed ? "true" : "false"));
  }

 private:
  void _exec(const std::string& sql) {
    pqxx::nontransaction work(_connection);
    work.exec(sql);
  }

  pqxx::connection _connection;
  std::string _name;
};

// Holds count connections of the pool at once and runs a statement on each.
void useConnectionsAtOnce(ConnectionPool& pool, std::size_t count) {
  if (count == 0) return;
  const ConnectionPool::Lease connection = pool.lease();
  connection->run("SELECT 1");
  useConnectionsAtOnce(pool, count - 1);
}

// A read in its own transaction, as the server's work is, counting how often it runs.
struct CountedRead {
  int runs = 0;

  std::int64_t operator()(SqlConnection& connection) {
    ++runs;
    return connection.inTransaction(TransactionKind::read, [&] {
      return connection.run("SELECT COUNT(*) FROM accounts").at(0).integer(0);
    });
  }
};

class PoolTest : public BackendTest {
 protected:
  std::unique_ptr<ConnectionPool> openPool() { return freshStorage().open(kConnections); }
};

using PostgresPoolTest = PoolTest;

TEST_P(PoolTest, AFailureThatLeavesTheConnectionUsableReachesTheCallerWithoutARetry) {
  const auto pool = openPool();
  int runs = 0;
  const auto insertTwice = [&runs](SqlConnection& connection) {
    ++runs;
    return connection.inTransaction(TransactionKind::write, [&] {
      for (int i = 0; i < 2; ++i) {
        connection.run("INSERT INTO accounts (key_hash, created_at) VALUES ('twice', 0)");
      }
      return true;
    });
  };

  EXPECT_ANY_THROW(pool->withConnection(insertTwice));
  EXPECT_EQ(runs, 1);
  CountedRead read;
  EXPECT_EQ(pool->withConnection(read), 0) << "rolled back";
  EXPECT_EQ(read.runs, 1);
}

TEST_P(PostgresPoolTest, WorkOnAConnectionTheDatabaseEndedRunsOnceMoreOnANewOne) {
  const auto pool = openPool();
  useConnectionsAtOnce(*pool, kConnections);
  DatabaseAdmin(*pool).endSessions();

  CountedRead read;
  EXPECT_EQ(pool->withConnection(read), 0);
  EXPECT_EQ(read.runs, 2);
  // The idle connections were as stale as the first one and went with it.
  EXPECT_NO_THROW(useConnectionsAtOnce(*pool, kConnections));
}

TEST_P(PostgresPoolTest, WhileTheDatabaseRefusesConnectionsTheFailureReachesTheCaller) {
  const auto pool = openPool();
  useConnectionsAtOnce(*pool, kConnections);
  DatabaseAdmin database(*pool);
  database.allowConnections(false);
  database.endSessions();

  CountedRead read;
  EXPECT_THROW(pool->withConnection(read), pqxx::broken_connection);
  EXPECT_EQ(read.runs, 1);
  database.allowConnections(true);
  // No place in the pool was lost to the failed attempt: all of them can be lent at once.
  EXPECT_NO_THROW(useConnectionsAtOnce(*pool, kConnections));
}

// The program on PostgreSQL, with devices exchanging on several connections at once.
class RestartTest : public BackendTest {
 protected:
  static constexpr int kDevices = 8;

  // Runs rounds(device, client) on one thread per device, each with its own account.
  template <typename Rounds>
  void onEveryDevice(const SyncdProcess& server, Rounds rounds) {
    std::vector<std::thread> devices;
    for (int d = 0; d < kDevices; ++d) {
      devices.emplace_back([&, d] {
        SyncClient client(server.port(), _keys[d]);
        rounds(d, client);
      });
    }
    for (std::thread& device : devices) device.join();
  }

  void SetUp() override {
    BackendTest::SetUp();
    for (int d = 0; d < kDevices; ++d) _keys.push_back(freshKey());
  }

 private:
  std::vector<std::string> _keys;
};

TEST_P(RestartTest, OnceTheDatabaseIsBackAfterARestartEveryRequestSucceeds) {
  constexpr int kRequests = 40;
  const SyncdProcess server({"--database", *freshStorage().databaseUrl, "--open-registration"},
                            scratch() / "server.log");
  // The devices exchange at once, so that the pool opens about one connection for each.
  onEveryDevice(server, [](int, SyncClient& client) {
    for (int round = 1; round <= 20; ++round) {
      EXPECT_EQ(client.exchange(0, {change("warm", round)}).status, 200);
    }
  });
  // The load pauses while the database restarts, so the pool still holds the connections of the
  // old sessions when it is back, as after a restart in a quiet hour.
  sharedCluster().restart();

  std::mutex mutex;
  std::vector<std::string> failures;
  int answered = 0;
  onEveryDevice(server, [&](int device, SyncClient& client) {
    const auto deadline = std::chrono::steady_clock::now() + 30s;
    for (int request = 0; request < kRequests && std::chrono::steady_clock::now() < deadline;
         ++request) {
      // Exchanges and health checks take turns, half the devices starting with a health check,
      // so that both kinds of request meet the connections of old sessions.
      const bool health = (device + request) % 2 == 0;
      const SyncReply reply =
          health ? client.send("GET", "/healthz") : client.exchange(0, {change("after", request)});
      const std::lock_guard lock(mutex);
      if (reply.status / 100 == 2) {
        ++answered;
      } else {
        failures.push_back("device " + std::to_string(device) +
                           (health ? " health " : " exchange ") + std::to_string(request) + ": " +
                           std::to_string(reply.status) + " " + reply.body);
      }
    }
  });

  EXPECT_THAT(failures, IsEmpty()) << server.log();
  EXPECT_EQ(answered + std::ssize(failures), kDevices * kRequests) << "every request ran";
}

INSTANTIATE_TEST_SUITE_P(Backends, PoolTest, ::testing::Values(Backend::sqlite, Backend::postgres),
                         backendName);
INSTANTIATE_TEST_SUITE_P(Postgres, PostgresPoolTest, ::testing::Values(Backend::postgres),
                         backendName);
INSTANTIATE_TEST_SUITE_P(Postgres, RestartTest, ::testing::Values(Backend::postgres), backendName);

}  // namespace
}  // namespace tickvale::syncd::testing
