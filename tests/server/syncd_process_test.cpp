/*
 * Runs the server program as an operator would, through its commands, its signals and its files,
 * and checks what survives. The fixture picks one storage location per test and passes it to each
 * command and server, so a key linked by a command is known to a server started later, and data
 * outlives a restart. Requests go over HTTP, or over a raw connection where a test must pause in
 * the middle of one.
 */
#include <signal.h>
#include <sys/stat.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <mutex>
#include <set>
#include <thread>

#include "backend_fixture.h"
#include "raw_connection.h"
#include "sync_client.h"
#include "syncd_process.h"

namespace tickvale::syncd::testing {
namespace {

using namespace std::chrono_literals;
using nlohmann::json;
using ::testing::HasSubstr;
using ::testing::Not;
using ::testing::StartsWith;

// The program as an operator runs it.
class ProcessTest : public BackendTest {
 protected:
  std::vector<std::string> storageArguments() {
    // Made on first use and kept, so that later calls in the test name the same storage.
    if (!_storage) _storage = freshStorage();
    if (_storage->databaseUrl) return {"--database", *_storage->databaseUrl};
    return {"--data-dir", _storage->dataDir->string()};
  }

  SyncdCommandResult command(std::vector<std::string> arguments,
                             const std::optional<std::string>& input = std::nullopt) {
    const std::vector<std::string> storage = storageArguments();
    arguments.insert(arguments.end(), storage.begin(), storage.end());
    return runSyncdCommand(arguments, scratch(), input);
  }

  std::unique_ptr<SyncdProcess> start(std::vector<std::string> arguments = {}) {
    const std::vector<std::string> storage = storageArguments();
    arguments.insert(arguments.end(), storage.begin(), storage.end());
    // Numbered, so a restarted server does not write over the first one's log: server-1.log, then
    // server-2.log.
    const std::string log = "server-" + std::to_string(++_starts) + ".log";
    return std::make_unique<SyncdProcess>(arguments, scratch() / log);
  }

 private:
  std::optional<StorageLocation> _storage;
  int _starts = 0;
};

using SqliteProcessTest = ProcessTest;

TEST_P(ProcessTest, TheOperatorLinksCountsAndUnlinksKeys) {
  const std::string key = freshKey();
  const std::string piped = freshKey();
  const SyncdCommandResult linked = command({"link", key});
  EXPECT_EQ(linked.status, 0) << linked.output;
  EXPECT_THAT(linked.output, StartsWith("linked "));
  EXPECT_THAT(command({"link", key}).output, StartsWith("already linked "));
  EXPECT_THAT(command({"link"}, piped + "\n").output, StartsWith("linked "));
  // The refused key leaves no account behind, so the count that follows is 2: key and piped.
  const SyncdCommandResult tooShort = command({"link", "tkv_short"});
  EXPECT_EQ(tooShort.status, 1);
  EXPECT_THAT(command({"accounts"}).output, HasSubstr("accounts: 2\n"));

  {
    const auto server = start();
    EXPECT_EQ(SyncClient(server->port(), key).exchange(0, {change("a", 1)}).status, 200);
    EXPECT_EQ(SyncClient(server->port(), piped).exchange(0, {}).status, 200);
    // Registration is closed unless --open-registration is given, so an unlinked key gets 401.
    EXPECT_EQ(SyncClient(server->port(), freshKey()).exchange(0, {}).status, 401);
  }

  // Read as the server reads a key from a request's header: without the white space around it.
  EXPECT_THAT(command({"unlink", key + " "}).output, StartsWith("unlinked "));
  EXPECT_THAT(command({"unlink", key}).output, StartsWith("not linked "));
  EXPECT_THAT(command({"unlink"}, piped + "\r\n").output, StartsWith("unlinked "));
  const std::string counts = command({"accounts"}).output;
  EXPECT_THAT(counts, HasSubstr("accounts: 0\n"));
  EXPECT_THAT(counts, HasSubstr("reminders: 0\n")) << "unlinking removes the reminders";
}

TEST_P(ProcessTest, AcknowledgedChangesSurviveAKillAndNoNumberRepeats) {
  constexpr int kDevices = 4;
  // (sync id → the newest updated_at the server acknowledged) per device's account.
  std::vector<std::map<std::string, std::int64_t>> acknowledged(kDevices);
  std::vector<std::string> keys;
  for (int d = 0; d < kDevices; ++d) keys.push_back(freshKey());
  auto server = start({"--open-registration"});
  std::vector<std::thread> devices;
  for (int d = 0; d < kDevices; ++d) {
    // Each thread writes only acknowledged[d], its own map in a vector that no longer grows, so no
    // lock is needed; the maps are read after the join.
    devices.emplace_back([&, d] {
      SyncClient client(server->port(), keys[d]);
      const auto deadline = std::chrono::steady_clock::now() + 20s;
      for (int round = 1; round <= 5000 && std::chrono::steady_clock::now() < deadline; ++round) {
        std::vector<json> changes;
        for (int slot = 0; slot < 3; ++slot) {
          // Forty ids are reused in turn: round 1 sends r3, r4 and r5, round 13 sends r39, r0 and
          // r1. updated_at is the round, so a repeated id comes with a newer version.
          changes.push_back(change("r" + std::to_string((round * 3 + slot) % 40), round,
                                   "private text " + std::to_string(round)));
        }
        const SyncReply reply = client.exchange(0, changes);
        // Once the server is killed the client reports status 0, which ends the loop.
        if (reply.status != 200) break;
        for (const json& id : reply.json["applied"]) acknowledged[d][id.get<std::string>()] = round;
      }
    });
  }
  std::this_thread::sleep_for(1500ms);
  server->signal(SIGKILL);
  for (std::thread& thread : devices) thread.join();
  ASSERT_EQ(server->wait(5s), 128 + SIGKILL);
  const std::string log = server->log();

  // Started without --open-registration, so the readers are let in only if their accounts outlived
  // the kill.
  server = start();
  for (int d = 0; d < kDevices; ++d) {
    SCOPED_TRACE(d);
    ASSERT_FALSE(acknowledged[d].empty()) << "the load ran before the kill";
    SyncClient reader(server->port(), keys[d]);
    const SyncReply all = reader.exchange(0, {});
    ASSERT_EQ(all.status, 200);
    std::map<std::string, std::int64_t> stored;
    std::set<std::int64_t> seqs;
    for (const json& item : all.json["items"]) {
      stored[item["sync_id"].get<std::string>()] = item["updated_at"].get<std::int64_t>();
      seqs.insert(item["seq"].get<std::int64_t>());
    }
    EXPECT_EQ(seqs.size(), all.json["items"].size()) << "no two reminders share a number";
    // At least, not equal: a change may have been stored while its reply was lost. A missing id
    // reads as 0 and fails, since rounds start at 1.
    for (const auto& [id, version] : acknowledged[d]) EXPECT_GE(stored[id], version) << id;
    // The sequence goes on after the restart, above every number handed out before.
    const SyncReply next = reader.exchange(all.json["cursor"], {change("after", 1)});
    ASSERT_EQ(next.status, 200);
    // One new change takes one number: if the highest before was 57, the cursor is now 58.
    EXPECT_EQ(next.json["cursor"], *seqs.rbegin() + 1);
  }
  // Shows that exchanges were logged at all, so the checks for absent keys and texts mean
  // something.
  EXPECT_THAT(log, HasSubstr("exchange account="));
  for (const std::string& key : keys) EXPECT_THAT(log, Not(HasSubstr(key)));
  EXPECT_THAT(log, Not(HasSubstr("private text")));
}

TEST_P(SqliteProcessTest, SigtermFinishesTheExchangeInFlightThenExits) {
  const std::string key = freshKey();
  ASSERT_EQ(command({"link", key}).status, 0);
  auto server = start();
  const std::string body =
      json{{"cursor", 0}, {"changes", json::array({change("late", 1)})}}.dump();
  RawConnection exchange(server->port());
  // The full length is declared but only ten bytes of the body follow. Connection: close lets
  // receiveAll return once the reply is complete.
  ASSERT_TRUE(
      exchange.send("POST /v1/sync HTTP/1.1\r\nHost: 127.0.0.1\r\nAuthorization: Bearer " + key +
                    "\r\nContent-Type: application/json\r\nConnection: close\r\nContent-Length: " +
                    std::to_string(body.size()) + "\r\n\r\n" + body.substr(0, 10)));
  // The server is reading the body when the signal comes.
  std::this_thread::sleep_for(300ms);
  server->signal(SIGTERM);
  std::this_thread::sleep_for(300ms);
  EXPECT_FALSE(RawConnection(server->port()).isConnected()) << "no new connections once stopping";
  ASSERT_TRUE(exchange.send(body.substr(10)));
  const std::string reply = exchange.receiveAll();

  EXPECT_THAT(reply, StartsWith("HTTP/1.1 200"));
  EXPECT_THAT(reply, HasSubstr(R"("applied":["late"])"));
  EXPECT_EQ(server->wait(10s), 0);
  EXPECT_THAT(server->log(), HasSubstr("stopped"));
  // Read by a separate command after the server has gone, so the change was stored and not just
  // acknowledged.
  EXPECT_THAT(command({"accounts"}).output, HasSubstr("reminders: 1\n"));
}

TEST_P(SqliteProcessTest, TheDataStaysPrivateToTheServersUser) {
  const auto server = start();
  struct stat dir {};
  struct stat file {};
  ASSERT_EQ(::stat((scratch() / "data1").c_str(), &dir), 0);
  ASSERT_EQ(::stat((scratch() / "data1" / "tickvale-syncd.db").c_str(), &file), 0);
  // The mask drops the file type bits; 0700 and 0600 leave access to the owner alone.
  EXPECT_EQ(dir.st_mode & 0777, 0700u);
  EXPECT_EQ(file.st_mode & 0777, 0600u);
}

INSTANTIATE_TEST_SUITE_P(Backends, ProcessTest,
                         ::testing::Values(Backend::sqlite, Backend::postgres), backendName);
// The alias gives these tests a suite name of their own, so they run on SQLite only while
// ProcessTest runs on both backends.
INSTANTIATE_TEST_SUITE_P(Sqlite, SqliteProcessTest, ::testing::Values(Backend::sqlite),
                         backendName);

}  // namespace
}  // namespace tickvale::syncd::testing
