#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace tickvale::syncd::testing {

// A program started with its output going to a file. The destructor kills it if it still runs.
class ChildProcess {
 public:
  // arguments[0] is the program's path. output receives both stdout and stderr; stdin reads
  // from input when given, else from /dev/null.
  ChildProcess(const std::vector<std::string>& arguments, const std::filesystem::path& output,
               const std::optional<std::string>& input = std::nullopt);
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;
  ~ChildProcess();

  pid_t pid() const { return _pid; }
  void signal(int number) const;
  // The exit status, or none when the process did not end within timeout (it is then killed).
  // A process ended by a signal gives 128 plus the signal's number.
  std::optional<int> wait(std::chrono::milliseconds timeout);

 private:
  pid_t _pid = -1;
};

// Runs a program to its end, at most timeout; its exit status, or none on a time-out.
std::optional<int> runProgram(const std::vector<std::string>& arguments,
                              const std::filesystem::path& output,
                              std::chrono::milliseconds timeout = std::chrono::seconds(60),
                              const std::optional<std::string>& input = std::nullopt);

std::string readFile(const std::filesystem::path& file);

}  // namespace tickvale::syncd::testing
