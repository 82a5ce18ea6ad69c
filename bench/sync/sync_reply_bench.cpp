// Reading a sync reply of hostile shapes (empty objects, keys of empty objects, empty arrays),
// each size twice the last: the time per element stays
// flat where reading is linear and grows with the size where a path is quadratic.

#include <QByteArray>

#include <benchmark/benchmark.h>

#include <string>

#include "core/sync/sync_failure.h"
#include "core/sync/sync_reply.h"

namespace tickvale {
namespace {

enum Shape { emptyObjects, keys, emptyArrays };

QByteArray replyOf(Shape shape, int elements) {
  std::string body = shape == keys ? R"({"other":{)" : R"({"other":[)";
  for (int i = 0; i < elements; ++i) {
    if (i > 0) body += ',';
    if (shape == emptyObjects) body += "{}";
    if (shape == emptyArrays) body += "[]";
    if (shape == keys) body += "\"k" + std::to_string(i) + "\":{}";
  }
  body += shape == keys ? R"(},"cursor":1})" : R"(],"cursor":1})";
  return QByteArray::fromStdString(body);
}

void BM_ReadHostileReply(benchmark::State& state) {
  const auto shape = Shape(state.range(0));
  const int elements = int(state.range(1));
  const QByteArray body = replyOf(shape, elements);
  for (auto _ : state) benchmark::DoNotOptimize(SyncReply::parse(body).cursor());
  // Seconds per element (shown as "…n" for nanoseconds).
  state.counters["per_element"] =
      benchmark::Counter(double(elements), benchmark::Counter::kIsIterationInvariantRate |
                                               benchmark::Counter::kInvert);
  state.SetLabel(shape == emptyObjects ? "{}" : shape == keys ? "keys" : "[]");
}
BENCHMARK(BM_ReadHostileReply)
    ->ArgsProduct({{emptyObjects, keys, emptyArrays}, {10'000, 20'000, 40'000, 80'000, 160'000}})
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tickvale

BENCHMARK_MAIN();
