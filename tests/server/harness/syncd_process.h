#pragma once

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "child_process.h"

namespace tickvale::syncd::testing {

// The tickvale-syncd program serving on 127.0.0.1 at a port the system picks, its log in a file.
class SyncdProcess {
 public:
  // arguments come after "--listen 127.0.0.1:0". Throws std::runtime_error, with the log, when
  // the server does not say where it listens within a few seconds.
  SyncdProcess(const std::vector<std::string>& arguments, std::filesystem::path log);

  int port() const { return _port; }
  std::string log() const { return readFile(_logFile); }
  void signal(int number) const { _process.signal(number); }
  // The most memory the server held resident so far (VmHWM), in bytes.
  std::size_t peakResidentBytes() const;
  std::optional<int> wait(std::chrono::milliseconds timeout) { return _process.wait(timeout); }

 private:
  int _awaitPort() const;

  std::filesystem::path _logFile;
  ChildProcess _process;
  int _port;
};

// Runs a command of tickvale-syncd (link, unlink, accounts) to its end; the exit status and
// everything it printed.
struct SyncdCommandResult {
  std::optional<int> status;
  std::string output;
};
SyncdCommandResult runSyncdCommand(const std::vector<std::string>& arguments,
                                   const std::filesystem::path& scratch,
                                   const std::optional<std::string>& input = std::nullopt);

}  // namespace tickvale::syncd::testing
