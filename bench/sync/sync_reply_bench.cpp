// Reading a sync reply of hostile shapes, each size twice the last: the time per element stays
// flat where reading is linear and grows with the size where a path is quadratic.

#include <QByteArray>

#include <benchmark/benchmark.h>

#include "core/sync/sync_reply.h"
#include "hostile_json.h"

namespace tickvale {
namespace {

using bench::HostileShape;

void BM_ReadHostileReply(benchmark::State& state) {
  const auto shape = HostileShape(state.range(0));
  const int elements = int(state.range(1));
  const QByteArray body = QByteArray::fromStdString(
      R"({"other":)" + bench::hostileCollection(shape, elements) + R"(,"cursor":1})");
  for (auto _ : state) benchmark::DoNotOptimize(SyncReply::parse(body).cursor());
  // Seconds per element (shown as "…n" for nanoseconds).
  state.counters["per_element"] =
      benchmark::Counter(double(elements), benchmark::Counter::kIsIterationInvariantRate |
                                               benchmark::Counter::kInvert);
  state.SetLabel(bench::labelOf(shape));
}
BENCHMARK(BM_ReadHostileReply)->Apply(bench::everyShapeDoubling);

}  // namespace
}  // namespace tickvale

BENCHMARK_MAIN();
