/*
 * Creates a cluster with initdb, starts and stops it with pg_ctl, and hands out URLs that reach it
 * through its socket directory. The constructor and restart() go through _run(), which turns a
 * failed command into an exception carrying the logs; the destructor calls runProgram() directly
 * and ignores the result. Each command passes through asServerUser(), so under root the files and
 * the server belong to the same user.
 */
#include "postgres_cluster.h"

#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <stdexcept>
#include <vector>

#include <pqxx/connection>
#include <pqxx/nontransaction>

#include "child_process.h"

namespace tickvale::syncd::testing {
namespace {

namespace fs = std::filesystem;

// PostgreSQL refuses to run as root; root hands the cluster to the package's own user.
std::optional<passwd> serverUser() {
  if (::geteuid() != 0) return std::nullopt;
  const passwd* user = ::getpwnam("postgres");
  if (user == nullptr) throw std::runtime_error("running as root and there is no user postgres");
  return *user;
}

std::vector<std::string> asServerUser(std::vector<std::string> arguments) {
  if (!serverUser()) return arguments;
  arguments.insert(arguments.begin(), {"/usr/sbin/runuser", "-u", "postgres", "--"});
  return arguments;
}

// mkdtemp() writes the final name over the X's in pattern and gives access to the owner only, so
// under root the directory must change owner before initdb can work in it.
fs::path privateDirectory() {
  std::string pattern = (fs::temp_directory_path() / "tickvale-pg-XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  if (const std::optional<passwd> user = serverUser()) {
    if (::chown(pattern.c_str(), user->pw_uid, user->pw_gid) != 0) {
      throw std::runtime_error("cannot hand the cluster directory to postgres");
    }
  }
  return pattern;
}

}  // namespace

std::optional<fs::path> PostgresCluster::programs() {
  const fs::path root = "/usr/lib/postgresql";
  if (!fs::is_directory(root)) return std::nullopt;
  std::vector<fs::path> versions;
  for (const fs::directory_entry& entry : fs::directory_iterator(root)) {
    // A version directory without initdb, such as one holding only client programs, does not
    // count.
    if (fs::exists(entry.path() / "bin" / "initdb")) versions.push_back(entry.path() / "bin");
  }
  if (versions.empty()) return std::nullopt;
  return *std::max_element(versions.begin(), versions.end());
}

// value() throws std::bad_optional_access when no server is installed, so callers check programs()
// first. _dir must be set before _serverOptions, which names it as the socket directory.
PostgresCluster::PostgresCluster(Settings settings)
    : _programs(programs().value()),
      _dir(privateDirectory()),
      _serverOptions("-k " + _dir.string() +
                     " -c listen_addresses='' -c fsync=" + (settings.fsync ? "on" : "off")) {
  _run({(_programs / "initdb").string(), "-D", (_dir / "data").string(), "-U", "postgres",
        "--auth=trust", "-E", "UTF8", "--no-sync"},
       "initdb");
  _control({"start"});
}

PostgresCluster::~PostgresCluster() {
  // An immediate stop skips the shutdown checkpoint, which is no loss as the data is deleted next;
  // -w waits for the server to end before its files go.
  runProgram(asServerUser({(_programs / "pg_ctl").string(), "-D", (_dir / "data").string(), "-m",
                           "immediate", "-w", "stop"}),
             "/dev/null");
  std::error_code ignored;
  fs::remove_all(_dir, ignored);
}

std::string PostgresCluster::createDatabase() {
  const std::string name = "tickvale_" + std::to_string(++_databases);
  pqxx::connection admin(url("postgres"));
  // PostgreSQL rejects CREATE DATABASE inside a transaction block, so this must not be a
  // pqxx::work.
  pqxx::nontransaction work(admin);
  work.exec("CREATE DATABASE " + name);
  return url(name);
}

void PostgresCluster::restart() { _control({"restart", "-m", "fast"}); }

std::string PostgresCluster::url(const std::string& database) const {
  // The host is left out before the path and given as a parameter instead; libpq takes a value
  // starting with a slash as a socket directory.
  return "postgresql:///" + database + "?host=" + _dir.string() + "&user=postgres";
}

void PostgresCluster::_control(std::vector<std::string> action) {
  const std::string what = "pg_ctl " + action.front();
  // The common options go in front, so {"restart", "-m", "fast"} ends up as pg_ctl -D ... -t 60
  // restart -m fast.
  action.insert(action.begin(),
                {(_programs / "pg_ctl").string(), "-D", (_dir / "data").string(), "-l",
                 (_dir / "server.log").string(), "-o", _serverOptions, "-w", "-t", "60"});
  _run(std::move(action), what);
}

void PostgresCluster::_run(std::vector<std::string> arguments, const std::string& what) {
  const fs::path output = _dir / "setup.log";
  const std::optional<int> status = runProgram(asServerUser(std::move(arguments)), output);
  // An empty status, meaning a time-out, also compares unequal to 0 and so counts as a failure.
  if (status != 0) {
    throw std::runtime_error(what + " failed:\n" + readFile(output) +
                             readFile(_dir / "server.log"));
  }
}

}  // namespace tickvale::syncd::testing
