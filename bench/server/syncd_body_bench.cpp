// Reading a sync request body of hostile shapes, each size twice the last: the time per element
// stays flat where reading is linear and grows with the size where a path is quadratic. Past
// SyncRequestBody::kMaxValues values the body is refused, also in one pass.

#include <benchmark/benchmark.h>

#include <string>

#include "hostile_json.h"
#include "protocol/bad_request.h"
#include "protocol/sync_request_body.h"

namespace tickvale::syncd {
namespace {

using bench::HostileShape;

void BM_ReadHostileBody(benchmark::State& state) {
  const auto shape = HostileShape(state.range(0));
  const int elements = int(state.range(1));
  const std::string body =
      R"({"cursor":0,"changes":[],"other":)" + bench::hostileCollection(shape, elements) + "}";
  bool refused = false;
  for (auto _ : state) {
    try {
      benchmark::DoNotOptimize(SyncRequestBody::parse(body).cursor);
    } catch (const BadRequest&) {
      refused = true;
    }
  }
  // Seconds per element (shown as "…n" for nanoseconds).
  state.counters["per_element"] =
      benchmark::Counter(double(elements), benchmark::Counter::kIsIterationInvariantRate |
                                               benchmark::Counter::kInvert);
  state.SetLabel(std::string(bench::labelOf(shape)) + (refused ? " refused" : ""));
}
BENCHMARK(BM_ReadHostileBody)->Apply(bench::everyShapeDoubling);

}  // namespace
}  // namespace tickvale::syncd

BENCHMARK_MAIN();
