// Many devices syncing through one tickvale-syncd on this machine: each exchange uploads a few
// changes and downloads what the account's other device changed since its cursor. Prints
// exchanges per second and latency percentiles as seen by the devices.
#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <latch>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "cli/open_file_limit.h"
#include "load_options.h"
#include "postgres_cluster.h"
#include "raw_connection.h"
#include "syncd_process.h"

namespace tickvale::syncd::bench {
namespace {

using Clock = std::chrono::steady_clock;
namespace fs = std::filesystem;

// One simulated installation of the app.
struct Device {
  std::string authorization;
  std::string name;
  long long cursor = 0;
  long long version = 1'800'000'000'000;
};

// What one connection measured.
struct Tally {
  std::vector<double> latenciesMs;
  long errors = 0;
};

// The request body the app would send: a few of the device's reminders, changed again.
std::string requestBody(Device& device, int changes) {
  std::string body = "{\"cursor\":" + std::to_string(device.cursor) + ",\"changes\":[";
  for (int c = 0; c < changes; ++c) {
    ++device.version;
    const long long slot = device.version % 50;
    body += std::string(c == 0 ? "" : ",") + R"({"sync_id":")" + device.name + "-" +
            std::to_string(slot) + R"(","text":"water the plants","origin":null,)" +
            R"("origin_url":null,"due_at":1900000000000,"status":"scheduled",)" +
            R"("next_nag_at":null,"nag_count":0,"created_at":1800000000000,"updated_at":)" +
            std::to_string(device.version) + "}";
  }
  return body + "]}";
}

// The reply's cursor, which closes the reply object; a full parse would cost the load
// generator the CPU the server is measured on.
std::optional<long long> replyCursor(const std::string& body) {
  const auto at = body.rfind("\"cursor\":");
  if (at == std::string::npos) return std::nullopt;
  return std::stoll(body.substr(at + 9));
}

std::vector<Device> makeDevices(const LoadOptions& options) {
  std::vector<Device> devices;
  for (int a = 0; a < options.accounts; ++a) {
    const std::string key = "tkv_load_account_" + std::to_string(1'000'000 + a) + "_key";
    for (int d = 0; d < options.devicesPerAccount; ++d) {
      devices.push_back(Device{.authorization = "Bearer " + key,
                               .name = "a" + std::to_string(a) + "d" + std::to_string(d)});
    }
  }
  return devices;
}

// Starting line of a run: every connection opens, then all start at once.
struct Start {
  explicit Start(int connections) : connected(connections) {}

  std::latch connected;
  std::latch go{1};
  Clock::time_point until;
};

// Drives the devices d with d % connections == index over one kept-alive connection.
void drive(int port, const LoadOptions& options, std::vector<Device>& devices, int index,
           Start& start, std::atomic<long>& budget, Tally& tally) {
  httplib::Client http("127.0.0.1", port);
  http.set_keep_alive(true);
  http.set_tcp_nodelay(true);
  http.set_read_timeout(10);
  // Devices connect now and then, not all in one instant: the run measures exchanges, not a
  // burst of connections.
  if (!http.Get("/healthz")) ++tally.errors;
  start.connected.count_down();
  start.go.wait();
  const Clock::time_point until = start.until;
  for (std::size_t d = index; Clock::now() < until && budget-- > 0;) {
    Device& device = devices[d];
    const httplib::Headers headers{{"Authorization", device.authorization}};
    const std::string body = requestBody(device, options.changesPerExchange);
    const auto started = Clock::now();
    const auto reply = http.Post("/sync/v1/sync", headers, body, "application/json");
    tally.latenciesMs.push_back(
        std::chrono::duration<double, std::milli>(Clock::now() - started).count());
    const std::optional<long long> cursor =
        reply && reply->status == 200 ? replyCursor(reply->body) : std::nullopt;
    if (cursor) {
      device.cursor = *cursor;
    } else {
      ++tally.errors;
    }
    d += options.connections;
    if (d >= devices.size()) d = index;
  }
}

double percentile(std::vector<double>& sorted, double p) {
  if (sorted.empty()) return 0;
  const auto rank = static_cast<std::size_t>(p * static_cast<double>(sorted.size() - 1));
  return sorted[rank];
}

void report(const LoadOptions& options, std::vector<Tally>& tallies, double seconds) {
  std::vector<double> all;
  long errors = 0;
  for (Tally& tally : tallies) {
    all.insert(all.end(), tally.latenciesMs.begin(), tally.latenciesMs.end());
    errors += tally.errors;
  }
  std::sort(all.begin(), all.end());
  std::printf(
      "backend=%s accounts=%d devices=%d connections=%d server_threads=%d changes=%d idle=%d\n"
      "exchanges=%zu errors=%ld seconds=%.1f exchanges_per_s=%.0f\n"
      "latency_ms p50=%.2f p90=%.2f p99=%.2f max=%.2f\n",
      options.backend == LoadOptions::Backend::sqlite ? "sqlite" : "postgresql", options.accounts,
      options.accounts * options.devicesPerAccount, options.connections, options.serverThreads,
      options.changesPerExchange, options.idleConnections, all.size(), errors, seconds,
      all.size() / seconds, percentile(all, 0.50), percentile(all, 0.90), percentile(all, 0.99),
      all.empty() ? 0 : all.back());
}

// Kept-alive connections that have asked once and now say nothing, spread over loopback
// addresses other than the devices' so that the server's limit per address admits them all.
std::vector<std::unique_ptr<testing::RawConnection>> holdIdle(int port, int count) {
  constexpr int kPerAddress = 60;
  std::vector<std::unique_ptr<testing::RawConnection>> idle;
  for (int i = 0; i < count; ++i) {
    const std::string address = "127.0." + std::to_string(2 + i / kPerAddress / 250) + "." +
                                std::to_string(1 + i / kPerAddress % 250);
    idle.push_back(std::make_unique<testing::RawConnection>(port, address.c_str()));
    idle.back()->send("GET /healthz HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
    if (!idle.back()->receive().starts_with("HTTP/1.1 200")) {
      throw std::runtime_error("idle connection " + std::to_string(i) + " refused");
    }
  }
  return idle;
}

void run(const LoadOptions& options) {
  const fs::path scratch = fs::temp_directory_path() / ("syncd-load-" + std::to_string(::getpid()));
  fs::create_directories(scratch);
  std::vector<std::string> arguments{"--open-registration", "--threads",
                                     std::to_string(options.serverThreads)};
  std::unique_ptr<testing::PostgresCluster> cluster;
  if (options.backend == LoadOptions::Backend::postgres) {
    // PostgreSQL's defaults, fsync included: the figures are those of a real deployment.
    cluster = std::make_unique<testing::PostgresCluster>(
        testing::PostgresCluster::Settings{.fsync = true});
    arguments.insert(arguments.end(), {"--database", cluster->createDatabase()});
  } else {
    arguments.insert(arguments.end(), {"--data-dir", (scratch / "data").string()});
  }
  testing::SyncdProcess server(arguments, scratch / "server.log");
  raiseOpenFileLimit(std::size_t(options.idleConnections + options.connections));
  const auto idle = holdIdle(server.port(), options.idleConnections);

  std::vector<Device> devices = makeDevices(options);
  std::vector<Tally> tallies(options.connections);
  std::atomic<long> budget = options.maxExchanges;
  Start start(options.connections);
  std::vector<std::thread> connections;
  for (int c = 0; c < options.connections; ++c) {
    connections.emplace_back(drive, server.port(), std::cref(options), std::ref(devices), c,
                             std::ref(start), std::ref(budget), std::ref(tallies[c]));
  }
  start.connected.wait();
  const auto started = Clock::now();
  start.until = started + options.duration;
  start.go.count_down();
  for (std::thread& connection : connections) connection.join();
  const double seconds = std::chrono::duration<double>(Clock::now() - started).count();
  report(options, tallies, seconds);
  fs::remove_all(scratch);
}

}  // namespace
}  // namespace tickvale::syncd::bench

int main(int argc, char** argv) {
  using tickvale::syncd::bench::LoadOptions;
  try {
    const LoadOptions options = LoadOptions::parse(std::vector<std::string>(argv + 1, argv + argc));
    if (options.help) {
      std::fputs(LoadOptions::kUsage, stdout);
      return 0;
    }
    tickvale::syncd::bench::run(options);
    return 0;
  } catch (const std::exception& failure) {
    std::fprintf(stderr, "syncd_load_bench: %s\n%s", failure.what(), LoadOptions::kUsage);
    return 1;
  }
}
