/*
 * Measures the speed of parseReminder over a list of requests: after the warm-up, one loop times
 * parse after parse, and the sorted times give the percentiles and the maximum.
 */
#include "latency_bench.h"

#include <algorithm>

#include "core/nlp/reminder_parser.h"

namespace tickvale::tools {

namespace {

using Clock = std::chrono::steady_clock;

// Keeps the optimiser from dropping a parse whose result nobody reads.
volatile bool gSink = false;

void parseOnce(const ParseRequest& request) {
  gSink = parseReminder(request.text, request.morningHour, request.lang, request.now).has_value();
}

// Picks one measured value without interpolating; the list must be sorted and not empty. With 200
// values, 0.50 takes index 100, and 1.0 gives 200, which is capped to 199, the slowest.
double percentile(const std::vector<Clock::duration>& sorted, double fraction) {
  const auto index = std::min(sorted.size() - 1, size_t(fraction * double(sorted.size())));
  return std::chrono::duration<double, std::micro>(sorted[index]).count();
}

}  // namespace

LatencyReport runLatencyBench(const std::vector<ParseRequest>& requests,
                              std::chrono::duration<double> duration) {
  LatencyReport report;
  // The report stays all zeros. Going on would take a remainder by zero in the timed loop.
  if (requests.empty()) return report;
  const auto warmUp =
      std::min<std::chrono::duration<double>>(duration / 10, std::chrono::seconds(1));
  for (const auto warmUpEnd = Clock::now() + std::chrono::duration_cast<Clock::duration>(warmUp);
       Clock::now() < warmUpEnd;) {
    for (const ParseRequest& request : requests) parseOnce(request);
  }

  std::vector<Clock::duration> latencies;
  // Room for 1,048,576 times up front. push_back runs inside the next timed gap, so a reallocation
  // would count as parse time.
  latencies.reserve(1 << 20);
  const Clock::time_point start = Clock::now();
  const Clock::time_point end = start + std::chrono::duration_cast<Clock::duration>(duration);
  Clock::time_point last = start;
  // Each clock reading ends one parse and starts the next. The last parse may run past end, so the
  // rate divides by the time really spent, last - start.
  for (size_t i = 0; last < end; i = (i + 1) % requests.size()) {
    parseOnce(requests[i]);
    const Clock::time_point now = Clock::now();
    latencies.push_back(now - last);
    last = now;
  }
  std::sort(latencies.begin(), latencies.end());
  report.parses = (long long)latencies.size();
  report.parsesPerSecond =
      double(report.parses) / std::chrono::duration<double>(last - start).count();
  report.p50Microseconds = percentile(latencies, 0.50);
  report.p99Microseconds = percentile(latencies, 0.99);
  report.maxMicroseconds = percentile(latencies, 1.0);
  return report;
}

}  // namespace tickvale::tools
