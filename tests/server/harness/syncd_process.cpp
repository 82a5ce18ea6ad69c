/*
 * Runs the program under test as a child process, in two ways. A server gets a loopback address
 * with port 0, writes to a log file, and is ready once polling that log finds the port it was
 * given. A command runs to its end, and its output is read back from a file in scratch.
 */
#include "syncd_process.h"

#include <fstream>
#include <regex>
#include <stdexcept>
#include <thread>

namespace tickvale::syncd::testing {
namespace {

std::vector<std::string> withProgram(std::vector<std::string> arguments) {
  arguments.insert(arguments.begin(), TICKVALE_SYNCD_PATH);
  return arguments;
}

std::vector<std::string> serving(const std::vector<std::string>& arguments) {
  std::vector<std::string> all{"--listen", "127.0.0.1:0"};
  all.insert(all.end(), arguments.begin(), arguments.end());
  return withProgram(std::move(all));
}

}  // namespace

// The members' declaration order matters: the child needs the log's path, and the wait for the
// port needs both.
SyncdProcess::SyncdProcess(const std::vector<std::string>& arguments, std::filesystem::path log)
    : _logFile(std::move(log)), _process(serving(arguments), _logFile), _port(_awaitPort()) {}

int SyncdProcess::_awaitPort() const {
  static const std::regex listening(R"(listening on https?://127\.0\.0\.1:(\d+))");
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(15);
  while (std::chrono::steady_clock::now() < deadline) {
    std::smatch match;
    const std::string text = log();
    if (std::regex_search(text, match, listening)) return std::stoi(match[1]);
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  throw std::runtime_error("tickvale-syncd did not start:\n" + log());
}

std::size_t SyncdProcess::peakResidentBytes() const {
  std::ifstream status("/proc/" + std::to_string(_process.pid()) + "/status");
  for (std::string line; std::getline(status, line);) {
    // The kernel gives the value in kB after a six-character label: "VmHWM: 2048 kB" becomes
    // 2,097,152.
    if (line.starts_with("VmHWM:")) return std::stoull(line.substr(6)) * 1024;
  }
  throw std::runtime_error("no VmHWM for tickvale-syncd");
}

SyncdCommandResult runSyncdCommand(const std::vector<std::string>& arguments,
                                   const std::filesystem::path& scratch,
                                   const std::optional<std::string>& input) {
  const std::filesystem::path output = scratch / "command.out";
  // Removed first so that an earlier command's output cannot be read as this one's.
  std::filesystem::remove(output);
  const std::optional<int> status =
      runProgram(withProgram(arguments), output, std::chrono::seconds(30), input);
  return {status, readFile(output)};
}

}  // namespace tickvale::syncd::testing
