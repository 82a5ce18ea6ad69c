#pragma once

#include <chrono>
#include <string>
#include <vector>

namespace tickvale::syncd::bench {

struct LoadOptions {
  enum class Backend { sqlite, postgres };

  Backend backend = Backend::sqlite;
  int accounts = 200;
  int devicesPerAccount = 2;
  // Client connections, each kept alive and used by its share of the devices in turn. More
  // connections than cores only add waiting on this 2-core machine.
  int connections = 8;
  // The server's exchange workers.
  int serverThreads = 16;
  // Connections opened before the run and held open, silent, throughout it.
  int idleConnections = 0;
  int changesPerExchange = 3;
  std::chrono::seconds duration{10};
  // An upper bound on the run whatever the duration.
  long maxExchanges = 1'000'000;
  // --help was given: print kUsage and run nothing.
  bool help = false;

  static constexpr const char* kUsage =
      "usage: syncd_load_bench [--backend sqlite|postgresql] [--accounts 200] [--devices 2]\n"
      "                        [--connections 8] [--threads 16] [--changes 3] [--seconds 10]\n"
      "                        [--idle 0]\n"
      "Runs simulated devices against a fresh server on this machine and prints exchanges per\n"
      "second and latency percentiles, while --idle connections stay open and silent.\n";

  // "--backend sqlite|postgresql --accounts N --devices N --connections N --threads N
  // --changes N --seconds N --idle N", or "--help"; throws std::invalid_argument.
  static LoadOptions parse(const std::vector<std::string>& arguments);
};

}  // namespace tickvale::syncd::bench
