// Hostile clients against the real program: while each kind of abuse goes on, a linked device
// still syncs promptly, the health check answers and the server's memory stays small.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <signal.h>

#include <atomic>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Transaction.h>

#include "backend_fixture.h"
#include "cli/open_file_limit.h"
#include "http/http_session.h"
#include "raw_connection.h"
#include "sync_client.h"
#include "syncd_process.h"

namespace tickvale::syncd::testing {
namespace {

using namespace std::chrono_literals;
using nlohmann::json;
using ::testing::HasSubstr;
using ::testing::StartsWith;

constexpr std::size_t kMaxResidentBytes = 256 * 1024 * 1024;
constexpr auto kPromptly = 2s;
// Equals the server's default limit per address, which these tests leave in place; the address
// arithmetic below depends on it.
constexpr std::size_t kPerAddress = 64;

// Abusers run on threads of their own until the test has looked at the service, each bounded
// in time by its own loop.
class Abusers {
 public:
  // Joins even when a failed assertion leaves the test early: destroying a std::thread that is
  // still joinable ends the program.
  ~Abusers() { stop(); }

  void add(std::function<void(const std::atomic<bool>& stop)> abuse) {
    _threads.emplace_back([this, abuse = std::move(abuse)] { abuse(_stop); });
  }
  // The flag is only a request: an abuse that ignores it runs to its own limit, and this call
  // waits for that. A second call, from the destructor, finds nothing left to join.
  void stop() {
    _stop = true;
    for (std::thread& thread : _threads) {
      if (thread.joinable()) thread.join();
    }
  }

 private:
  std::atomic<bool> _stop = false;
  std::vector<std::thread> _threads;
};

// A loopback address of its own for the nth hostile client, so that the limit per address does
// not hide the limits under test.
std::string hostileAddress(int n) { return "127.0.1." + std::to_string(n + 1); }

std::string postHead(const std::string& key, std::size_t length) {
  return "POST /v1/sync HTTP/1.1\r\nHost: 127.0.0.1\r\nAuthorization: Bearer " + key +
         "\r\nContent-Type: application/json\r\nContent-Length: " + std::to_string(length) +
         "\r\n\r\n";
}

class AbuseTest : public BackendTest {
 protected:
  void SetUp() override {
    BackendTest::SetUp();
    // The clients' own sockets: thousands of them.
    raiseOpenFileLimit(4096);
    _dataDir = freshStorage().dataDir->string();
    ASSERT_EQ(runSyncdCommand({"link", _key, "--data-dir", _dataDir}, scratch()).status, 0);
  }

  // The server, with options of the test's own.
  SyncdProcess& start(std::vector<std::string> arguments = {}) {
    arguments.insert(arguments.end(), {"--data-dir", _dataDir});
    _server = std::make_unique<SyncdProcess>(arguments, scratch() / "server.log");
    return *_server;
  }
  SyncdProcess& server() { return *_server; }
  std::filesystem::path database() const {
    return std::filesystem::path(_dataDir) / StorageLocation::kSqliteFileName;
  }

  int port() { return server().port(); }
  const std::string& key() const { return _key; }

  // What a user of the service sees while the abuse goes on.
  void expectPromptService() {
    // A new client each round also proves that new connections are still accepted. The two seconds
    // cover the exchange and the health check together.
    for (int round = 0; round < 3; ++round) {
      SCOPED_TRACE(round);
      SyncClient device(port(), _key);
      const auto started = std::chrono::steady_clock::now();
      const SyncReply reply = device.exchange(0, {change("r" + std::to_string(round), round + 1)});
      EXPECT_EQ(reply.status, 200) << reply.body;
      EXPECT_THAT(reply.json["applied"], ::testing::Contains("r" + std::to_string(round)));
      EXPECT_EQ(device.send("GET", "/healthz").status, 200);
      EXPECT_LT(std::chrono::steady_clock::now() - started, kPromptly);
    }
  }

  // Compares the peak, so a short spike fails the test even if the memory was given back.
  void expectSmallMemory() { EXPECT_LT(server().peakResidentBytes(), kMaxResidentBytes); }

 private:
  std::string _key = freshKey();
  std::string _dataDir;
  std::unique_ptr<SyncdProcess> _server;
};

// Opens 64 connections from one address, as many as the limit admits, while the device syncs from
// another. The head has over 100 bytes, so at two a second it would need more than 50 s, and only
// the server's deadline can end the requests in time.
TEST_P(AbuseTest, SlowHeadersAreCutOffTenSecondsAfterTheRequestBegan) {
  start();
  const std::string head = postHead(key(), 2);
  std::vector<std::unique_ptr<RawConnection>> drippers;
  for (std::size_t i = 0; i < kPerAddress; ++i) {
    drippers.push_back(std::make_unique<RawConnection>(port(), hostileAddress(0).c_str()));
  }
  const auto began = std::chrono::steady_clock::now();
  std::atomic<std::size_t> cutOff = 0;
  Abusers abusers;
  abusers.add([&](const std::atomic<bool>&) {
    // One byte on each, every half second: each read is quick, the whole request never ends.
    for (std::size_t byte = 0; byte < head.size() && cutOff < drippers.size(); ++byte) {
      for (auto& dripper : drippers) {
        if (!dripper) continue;
        dripper->send(head.substr(byte, 1));
        // closedWithin discards a reply sent before the close. Resetting the pointer makes each
        // connection count once.
        if (dripper->closedWithin(1ms)) {
          dripper.reset();
          ++cutOff;
        }
      }
      if (std::chrono::steady_clock::now() - began > 13s) break;
      std::this_thread::sleep_for(500ms);
    }
  });
  std::this_thread::sleep_for(1s);
  expectPromptService();
  // This abuser ignores the flag, so the call returns when the 64 are cut off or about 13 s have
  // passed; cutOff is final after it.
  abusers.stop();
  EXPECT_EQ(cutOff, kPerAddress) << "every dripping connection was closed";
  EXPECT_LT(std::chrono::steady_clock::now() - began, 13s);
  expectSmallMemory();
}

TEST_P(AbuseTest, ThousandsOfIdleConnectionsLeaveRoomForDevices) {
  start();
  constexpr int kIdle = 2000;
  std::vector<std::unique_ptr<RawConnection>> idle;
  // 63 connections per address, one below the limit: connections 0 to 62 use hostileAddress(0), 63
  // starts the next, and 1999 uses hostileAddress(31). The crowded address further down, number
  // 100, is not among them.
  for (int i = 0; i < kIdle; ++i) {
    idle.push_back(
        std::make_unique<RawConnection>(port(), hostileAddress(i / int(kPerAddress - 1)).c_str()));
    ASSERT_TRUE(idle.back()->isConnected()) << i;
  }
  expectPromptService();
  // One address past its limit is turned away at once; the others keep theirs.
  const std::string crowded = hostileAddress(100);
  std::vector<std::unique_ptr<RawConnection>> fromOne;
  // The <= opens one connection more than the limit. None is asserted as connected, because the
  // system can complete a connection before the server turns it away.
  for (std::size_t i = 0; i <= kPerAddress; ++i) {
    fromOne.push_back(std::make_unique<RawConnection>(port(), crowded.c_str()));
  }
  EXPECT_TRUE(fromOne.back()->closedWithin(2s)) << "the 65th connection of one address";
  EXPECT_FALSE(fromOne.front()->closedWithin(100ms));
  EXPECT_FALSE(idle.front()->closedWithin(100ms));
  expectSmallMemory();
}

TEST_P(AbuseTest, HugeAndHostileBodiesAreRefusedWithoutStoppingTheService) {
  start();
  std::string emptyObjects = R"({"cursor":0,"changes":[],"other":[{})";
  // 300,000 empty objects in about 900 kB, so the body is small but parses into a great many
  // values.
  for (int i = 1; i < 300'000; ++i) emptyObjects += ",{}";
  emptyObjects += "]}";
  std::atomic<int> refusedObjects = 0;
  Abusers abusers;
  for (int client = 0; client < 4; ++client) {
    abusers.add([&](const std::atomic<bool>& stop) {
      SyncClient hostile(port(), key());
      for (int round = 0; round < 200 && !stop; ++round) {
        const SyncReply reply = hostile.post("/v1/sync", emptyObjects);
        if (reply.status == 400) ++refusedObjects;
      }
    });
  }
  std::atomic<std::size_t> sentWithoutLength = 0;
  std::string withoutLengthReply;
  abusers.add([&](const std::atomic<bool>&) {
    RawConnection endless(port(), hostileAddress(1).c_str());
    endless.send("POST /v1/sync HTTP/1.1\r\nHost: 127.0.0.1\r\nAuthorization: Bearer " + key() +
                 "\r\n\r\n");
    const std::string megabyte(1024 * 1024, '[');
    // Only megabytes sent whole are counted. A failed send ends the loop, so the count reaches 64
    // MiB only if the server keeps taking a body it was given no length for.
    while (sentWithoutLength < 64 * megabyte.size() && endless.send(megabyte)) {
      sentWithoutLength += megabyte.size();
    }
  });
  std::string emptyArrays = "[[]";
  // Each step adds three bytes and the closing bracket one, so testing for four more keeps the
  // finished body within kMaxBodyBytes, at most two bytes short. It is refused for its number of
  // values, not for its size.
  for (std::size_t i = 0; emptyArrays.size() + 4 <= SessionLimits::kMaxBodyBytes; ++i) {
    emptyArrays += ",[]";
  }
  emptyArrays += "]";
  SyncReply arrays;
  abusers.add([&](const std::atomic<bool>&) {
    // Written by this thread without a lock, so arrays is read only after stop() has joined it.
    arrays = SyncClient(port(), key()).post("/v1/sync", emptyArrays);
  });
  std::atomic<int> rejectedTexts = 0;
  abusers.add([&](const std::atomic<bool>& stop) {
    const json huge = change("huge", 1, std::string(15 * 1024 * 1024, 'x'));
    SyncClient hostile(port(), key());
    for (int round = 0; round < 20 && !stop; ++round) {
      const SyncReply reply = hostile.exchange(0, {huge});
      // The exchange itself succeeds with 200; the one oversized change is named in its rejected
      // list.
      if (reply.status == 200 && reply.json["rejected"] == json::array({"huge"})) ++rejectedTexts;
    }
  });
  std::this_thread::sleep_for(1s);
  expectPromptService();
  abusers.stop();

  EXPECT_GT(rejectedTexts, 0) << "a text over its limit is rejected, not stored";
  EXPECT_GT(refusedObjects, 0);
  EXPECT_LT(sentWithoutLength, 64u * 1024 * 1024) << "a body without a length is not read";
  EXPECT_EQ(arrays.status, 400);
  EXPECT_THAT(arrays.json.value("error", ""), HasSubstr("values"));
  expectSmallMemory();
}

TEST_P(AbuseTest, ASlowClientDoesNotHoldUpAStop) {
  start();
  RawConnection idle(port(), hostileAddress(0).c_str());
  RawConnection dripping(port(), hostileAddress(1).c_str());
  // This request sends nothing more, so the ten-second deadline has to end it; the 12 s wait for
  // the exit leaves two to spare.
  ASSERT_TRUE(dripping.send("POST /v1/sync HTTP/1.1\r\nHo"));
  // Gives the server time to read the partial request, so that it counts as under way when the
  // signal comes.
  std::this_thread::sleep_for(200ms);
  server().signal(SIGTERM);
  EXPECT_TRUE(idle.closedWithin(1s)) << "an idle connection is closed at once";
  EXPECT_FALSE(dripping.closedWithin(100ms)) << "a request under way has its time";
  // The request's own deadline, not the client, decides when the server is gone.
  EXPECT_EQ(server().wait(12s), 0);
  EXPECT_THAT(server().log(), HasSubstr("stopped"));
}

TEST_P(AbuseTest, AFullQueueAnswersBusyAtOnceAndServesTheRestWhenFree) {
  start({"--threads", "1"});
  // The one worker waits for the database's write lock while the requests pile up behind it.
  SQLite::Database holder(database().string(), SQLite::OPEN_READWRITE);
  // IMMEDIATE takes SQLite's write lock at once, before any statement runs, so the worker's first
  // write has to wait.
  SQLite::Transaction writing(holder, SQLite::TransactionBehavior::IMMEDIATE);
  const std::string body =
      json{{"cursor", 0}, {"changes", json::array({change("queued", 1)})}}.dump();
  constexpr int kRequests = 100;
  std::vector<std::unique_ptr<RawConnection>> requests;
  for (int i = 0; i < kRequests; ++i) {
    // Requests 0 to 59 come from one address and 60 to 99 from a second, each under 64, so a
    // refusal comes from the queue and not from the address limit.
    requests.push_back(std::make_unique<RawConnection>(port(), hostileAddress(i / 60).c_str()));
    ASSERT_TRUE(requests.back()->send(postHead(key(), body.size()) + body));
  }
  std::this_thread::sleep_for(1s);
  writing.commit();
  int busy = 0;
  int served = 0;
  for (const auto& request : requests) {
    const std::string reply = request->receive();
    if (reply.starts_with("HTTP/1.1 503")) {
      ++busy;
      EXPECT_THAT(reply, HasSubstr("Retry-After: 1"));
    } else {
      EXPECT_THAT(reply, StartsWith("HTTP/1.1 200"));
      ++served;
    }
  }
  EXPECT_GT(busy, 0) << "more requests than the queue holds";
  EXPECT_GE(served, 64) << "the queue's requests are served once the database is free";
  EXPECT_EQ(busy + served, kRequests);
}

// SQLite only: the fixture passes a data directory, and one test locks the database file.
INSTANTIATE_TEST_SUITE_P(Sqlite, AbuseTest, ::testing::Values(Backend::sqlite), backendName);

}  // namespace
}  // namespace tickvale::syncd::testing
