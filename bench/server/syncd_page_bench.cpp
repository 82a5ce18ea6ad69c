// Reminders far larger than a reply page, stored as a server without field limits kept them,
// read page by page from the real tickvale-syncd on this machine. Prints the pages, the largest
// reply, the seconds of the whole walk and the server's peak resident memory, which no test can
// see: a reply built from every due row at once shows there as several times the rows' size.
#include <httplib.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "accounts/account_key.h"
#include "postgres_cluster.h"
#include "storage/account_directory.h"
#include "storage/storage_location.h"
#include "syncd_process.h"

namespace tickvale::syncd::bench {
namespace {

namespace fs = std::filesystem;

constexpr int kReminders = 20;
// With kReminders this makes 20 × 15 MiB = 300 MiB of text, the size to hold the server's peak
// memory against.
constexpr std::size_t kTextBytes = 15 * 1024 * 1024;
constexpr const char* kKey = "tkv_page_bench_account_key_0123456789";
constexpr const char* kUsage =
    "usage: syncd_page_bench [sqlite|postgresql]\n"
    "Stores 20 reminders of 15 MiB texts directly in a fresh server's database, reads them page\n"
    "by page and prints the pages, the largest reply, the seconds and the server's peak memory.\n";

// Runs before the server starts and writes past its request handling. The pool and its lease are
// local, so both are released on return; the lease, declared later, goes first.
void storeHugeReminders(const StorageLocation& storage) {
  const std::unique_ptr<ConnectionPool> pool = storage.open(1);
  const ConnectionPool::Lease connection = pool->lease();
  const AccountKey key = AccountKey::fromKey(kKey);
  AccountDirectory(*connection).link(key);
  // Rows refer to the account by id, so the account linked above is looked up by the key's hash;
  // at(0) relies on that row being there.
  const std::int64_t account =
      connection->run("SELECT id FROM accounts WHERE key_hash = $1", {key.hash()}).at(0).integer(0);
  const std::string text(kTextBytes, 'x');
  for (std::int64_t seq = 1; seq <= kReminders; ++seq) {
    connection->run(
        "INSERT INTO reminders (account_id, sync_id, seq, text, due_at, status, nag_count,"
        " created_at, updated_at) VALUES ($1, $2, $3, $4, 1, 'scheduled', 0, 1, 1)",
        {account, "huge-" + std::to_string(seq), seq, text});
  }
  // The inserts chose their own seq values, 1 to 20, so the account's counter is brought up to the
  // highest of them.
  connection->run("UPDATE accounts SET last_seq = $2 WHERE id = $1",
                  {account, std::int64_t{kReminders}});
}

// The server is this process's only child named tickvale-syncd.
std::optional<std::string> serverStatus() {
  // The main thread's id equals the process id, so this Linux file lists the children that thread
  // started. With PostgreSQL there may be others, hence the check of each name; comm keeps at most
  // 15 characters and tickvale-syncd has 14.
  std::ifstream children("/proc/self/task/" + std::to_string(::getpid()) + "/children");
  for (std::string pid; children >> pid;) {
    std::ifstream comm("/proc/" + pid + "/comm");
    std::string name;
    if (std::getline(comm, name) && name == "tickvale-syncd") {
      std::ifstream status("/proc/" + pid + "/status");
      for (std::string line; std::getline(status, line);) {
        // VmHWM is the highest resident size the process has reached so far, so one reading after
        // the walk covers all of it.
        if (line.starts_with("VmHWM:")) return line;
      }
    }
  }
  return std::nullopt;
}

struct Walk {
  int pages = 0;
  std::size_t largestReply = 0;
  long long cursor = 0;
  bool failed = false;
};

// Follows the cursor from 0 until a page comes back empty, at most one page per reminder more.
Walk walkPages(int port) {
  httplib::Client http("127.0.0.1", port);
  http.set_read_timeout(60);
  const httplib::Headers headers{{"Authorization", std::string("Bearer ") + kKey}};
  Walk walk;
  // If each page held one reminder, 20 pages and an empty one would take 21 exchanges; the bound
  // allows 22, so a cursor that keeps moving cannot loop forever.
  for (int exchange = 0; exchange <= kReminders + 1; ++exchange) {
    const std::string body = R"({"cursor":)" + std::to_string(walk.cursor) + R"(,"changes":[]})";
    const auto reply = http.Post("/v1/sync", headers, body, "application/json");
    // Searching from the end finds the cursor without scanning megabytes of text first. No reply,
    // a status other than 200 and a missing cursor all end up as npos.
    const auto at =
        reply && reply->status == 200 ? reply->body.rfind("\"cursor\":") : std::string::npos;
    if (at == std::string::npos) {
      walk.failed = true;
      break;
    }
    walk.largestReply = std::max(walk.largestReply, reply->body.size());
    // The quoted name and its colon take 9 characters; std::stoll then stops at the first
    // character after the digits.
    const long long next = std::stoll(reply->body.substr(at + 9));
    // An unmoved cursor means nothing was left to send. That last reply counts towards
    // largestReply but not towards pages.
    if (next == walk.cursor) break;
    ++walk.pages;
    walk.cursor = next;
  }
  return walk;
}

void run(bool postgres) {
  const fs::path scratch = fs::temp_directory_path() / ("syncd-page-" + std::to_string(::getpid()));
  fs::create_directories(scratch);
  std::unique_ptr<testing::PostgresCluster> cluster;
  // One database has to be described twice, here for storeHugeReminders and in arguments for the
  // server; the two must name the same place or the walk finds no reminders.
  StorageLocation storage{.dataDir = scratch / "data", .databaseUrl = {}};
  std::vector<std::string> arguments{"--data-dir", (scratch / "data").string()};
  if (postgres) {
    cluster = std::make_unique<testing::PostgresCluster>(
        testing::PostgresCluster::Settings{.fsync = true});
    storage = StorageLocation{.dataDir = {}, .databaseUrl = cluster->createDatabase()};
    arguments = {"--database", *storage.databaseUrl};
  }
  storeHugeReminders(storage);
  {
    // The inner block destroys the server object before the scratch directory holding its log and
    // data is removed.
    testing::SyncdProcess server(arguments, scratch / "server.log");
    const auto started = std::chrono::steady_clock::now();
    const Walk walk = walkPages(server.port());
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::printf("backend=%s reminders=%d text_bytes=%zu\n", postgres ? "postgresql" : "sqlite",
                kReminders, kTextBytes);
    // The server's status is read while its object is still alive, since a process's /proc entry
    // goes away with it.
    std::printf("pages=%d cursor=%lld largest_reply=%zu seconds=%.2f%s\nserver %s\n", walk.pages,
                walk.cursor, walk.largestReply, seconds, walk.failed ? " FAILED" : "",
                serverStatus().value_or("VmHWM: unknown").c_str());
  }
  fs::remove_all(scratch);
}

}  // namespace
}  // namespace tickvale::syncd::bench

int main(int argc, char** argv) {
  using tickvale::syncd::bench::kUsage;
  const std::string backend = argc > 1 ? argv[1] : "sqlite";
  // --help is not a backend, so it lands here too: it prints the usage to stdout and exits with 0,
  // while any other wrong argument prints to stderr and exits with 1.
  if (argc > 2 || (backend != "sqlite" && backend != "postgresql")) {
    std::fputs(kUsage, backend == "--help" ? stdout : stderr);
    return backend == "--help" ? 0 : 1;
  }
  try {
    tickvale::syncd::bench::run(backend == "postgresql");
    return 0;
  } catch (const std::exception& failure) {
    std::fprintf(stderr, "syncd_page_bench: %s\n", failure.what());
    return 1;
  }
}
