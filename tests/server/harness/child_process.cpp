/*
 * Starts a program with fork and execv, polls for its end within a time limit and collects its
 * exit status. _pid carries the state: it is positive while the child is uncollected and -1 once
 * wait has collected it, and signalling, waiting and killing happen only while it is positive. In
 * runProgram, a child that outlasts its timeout is killed by the destructor on return.
 */
#include "child_process.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace tickvale::syncd::testing {
namespace {

// Writes input to a pipe whose reading end becomes the child's stdin.
int inputPipe(const std::optional<std::string>& input) {
  if (!input) return ::open("/dev/null", O_RDONLY | O_CLOEXEC);
  int fds[2];
  if (::pipe2(fds, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
  // Small inputs fit the pipe's buffer, so the write never blocks.
  [[maybe_unused]] const ssize_t written = ::write(fds[1], input->data(), input->size());
  ::close(fds[1]);
  // The writing end is closed by now, so the child reads the input and then end of file.
  return fds[0];
}

}  // namespace

ChildProcess::ChildProcess(const std::vector<std::string>& arguments,
                           const std::filesystem::path& output,
                           const std::optional<std::string>& input) {
  // Built before the fork, leaving the child only system calls to make. The pointers borrow from
  // arguments, and execv needs the closing null.
  std::vector<char*> argv;
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  const int in = inputPipe(input);
  const int out = ::open(output.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
  _pid = ::fork();
  // The dup2 copies survive execv, unlike the close-on-exec originals. Status 127 means that execv
  // itself failed.
  if (_pid == 0) {
    ::dup2(in, STDIN_FILENO);
    ::dup2(out, STDOUT_FILENO);
    ::dup2(out, STDERR_FILENO);
    ::execv(argv[0], argv.data());
    ::_exit(127);
  }
  ::close(in);
  ::close(out);
  if (_pid < 0) throw std::runtime_error("fork failed");
}

ChildProcess::~ChildProcess() {
  if (_pid <= 0) return;
  ::kill(_pid, SIGKILL);
  ::waitpid(_pid, nullptr, 0);
}

void ChildProcess::signal(int number) const {
  if (_pid > 0) ::kill(_pid, number);
}

std::optional<int> ChildProcess::wait(std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  while (_pid > 0) {
    int status = 0;
    const pid_t done = ::waitpid(_pid, &status, WNOHANG);
    if (done == _pid) {
      // The system may reuse a collected pid, so forgetting it keeps later signals from reaching
      // another process.
      _pid = -1;
      return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    if (std::chrono::steady_clock::now() > deadline) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return std::nullopt;
}

std::optional<int> runProgram(const std::vector<std::string>& arguments,
                              const std::filesystem::path& output,
                              std::chrono::milliseconds timeout,
                              const std::optional<std::string>& input) {
  ChildProcess child(arguments, output, input);
  return child.wait(timeout);
}

std::string readFile(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::stringstream content;
  content << in.rdbuf();
  return content.str();
}

}  // namespace tickvale::syncd::testing
