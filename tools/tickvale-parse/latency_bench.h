#pragma once

#include <chrono>
#include <vector>

#include "parse_request.h"

namespace tickvale::tools {

struct LatencyReport {
  long long parses = 0;
  double parsesPerSecond = 0;
  double p50Microseconds = 0;
  double p99Microseconds = 0;
  double maxMicroseconds = 0;
};

// Parses the requests round and round: first for a warm-up (a tenth of the time, at most one
// second, unmeasured), then for the given time, timing every parse.
LatencyReport runLatencyBench(const std::vector<ParseRequest>& requests,
                              std::chrono::duration<double> duration);

}  // namespace tickvale::tools
