#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace tickvale::syncd::testing {

// A throwaway PostgreSQL cluster in a temporary directory, reached only through a Unix socket in
// that directory, run by an unprivileged user (postgres when started by root) and removed again
// by the destructor.
class PostgresCluster {
 public:
  struct Settings {
    // Off for tests: nothing needs to survive a power cut. Benchmarks keep PostgreSQL's default.
    bool fsync = false;
  };

  // The directory of initdb and pg_ctl; none when the PostgreSQL server is not installed.
  static std::optional<std::filesystem::path> programs();

  // Throws std::runtime_error, with the server's log, when the cluster cannot start.
  explicit PostgresCluster(Settings settings);
  PostgresCluster(const PostgresCluster&) = delete;
  PostgresCluster& operator=(const PostgresCluster&) = delete;
  ~PostgresCluster();

  // A libpq URL of a new, empty database on the cluster.
  std::string createDatabase();
  // A libpq URL of the cluster's database of that name; "postgres" is the administrator's own.
  std::string url(const std::string& database) const;

  // Stops the server, ending every session as an operator's restart does, and starts it again;
  // returns once it accepts connections. Throws std::runtime_error, with the server's log, when
  // it does not within a minute.
  void restart();

 private:
  // Runs pg_ctl with the action and its own arguments, waiting at most a minute.
  void _control(std::vector<std::string> action);
  void _run(std::vector<std::string> arguments, const std::string& what);

  std::filesystem::path _programs;
  std::filesystem::path _dir;
  std::string _serverOptions;
  int _databases = 0;
};

}  // namespace tickvale::syncd::testing
