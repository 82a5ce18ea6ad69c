/*
 * Measures the process's descriptor limit against what the connections need, lifts it when short,
 * and words any remaining gap.
 */
#include "cli/open_file_limit.h"

#include <sys/resource.h>

#include <algorithm>

namespace tickvale::syncd {
namespace {

// Beside the connections: the listening socket, database files and connections, the log.
constexpr rlim_t kOtherDescriptors = 64;

}  // namespace

std::optional<std::string> raiseOpenFileLimit(std::size_t connections) {
  rlimit limit{};
  if (::getrlimit(RLIMIT_NOFILE, &limit) != 0) return std::nullopt;
  const rlim_t wanted = rlim_t(connections) + kOtherDescriptors;
  if (limit.rlim_cur < wanted) {
    rlimit raised = limit;
    // A soft limit above the hard one is refused outright: 1000 connections want 1064, but a hard
    // limit of 512 gives 512.
    raised.rlim_cur = std::min(wanted, limit.rlim_max);
    // Copied only on success, so the check and note below use the limit in force.
    if (::setrlimit(RLIMIT_NOFILE, &raised) == 0) limit = raised;
  }
  if (limit.rlim_cur >= wanted) return std::nullopt;
  return "open files are limited to " + std::to_string(limit.rlim_cur) + ", fewer than " +
         std::to_string(wanted) + " for --max-connections " + std::to_string(connections) +
         " (raise LimitNOFILE)";
}

}  // namespace tickvale::syncd
