// Parser speed over a corpus of realistic Russian, English and French reminder phrases.
//
// BM_ParseCorpus gives parses per second (items_per_second), over the whole corpus and per
// language; BM_ParseLatency times every parse and reports the median and 99th percentile.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/nlp/reminder_parser.h"
#include "parse_request.h"

namespace {

using tickvale::AppLang;
using tickvale::tools::ParseRequest;

// The file is read on the first call and the result kept for the whole process, so later calls
// only hand out a reference. An exception leaves the static unset, and the next call would read
// the file again.
const std::vector<ParseRequest>& corpus() {
  static const std::vector<ParseRequest> requests = [] {
    std::ifstream file(TICKVALE_NLP_CORPUS);
    std::vector<ParseRequest> loaded;
    for (std::string line; std::getline(file, line);) {
      const auto read = tickvale::tools::readRequest(line);
      if (!read.request) throw std::runtime_error("bad corpus line: " + read.error);
      loaded.push_back(*read.request);
    }
    // A file that cannot be opened yields no lines and no error from the loop above, so this size
    // check is what reports it.
    if (loaded.size() < 200) throw std::runtime_error("corpus is missing or too small");
    return loaded;
  }();
  return requests;
}

// Both selections travel through the same integer argument as the AppLang values, so they must
// stay different from each of those.
constexpr int64_t kAllLanguages = -1;
constexpr int64_t kLongInputs = -2;

// The whole corpus, the phrases of one language, or the long phrases (150 to 200 characters).
std::vector<ParseRequest> phrases(int64_t selection) {
  std::vector<ParseRequest> selected;
  std::copy_if(corpus().begin(), corpus().end(), std::back_inserter(selected),
               [&](const ParseRequest& request) {
                 if (selection == kLongInputs) return request.text.size() >= 150;
                 return selection == kAllLanguages || int64_t(request.lang) == selection;
               });
  return selected;
}

std::string labelOf(int64_t selection) {
  if (selection == kAllLanguages) return "all";
  if (selection == kLongInputs) return "150-200 chars";
  return tickvale::toString(AppLang(selection)).toStdString();
}

bool parse(const ParseRequest& request) {
  return tickvale::parseReminder(request.text, request.morningHour, request.lang, request.now)
      .has_value();
}

void BM_ParseCorpus(benchmark::State& state) {
  // Copied out before the loop, which also keeps loading the corpus out of the timed part. The
  // selection must hold at least one phrase, since the index below is taken modulo its size.
  const std::vector<ParseRequest> requests = phrases(state.range(0));
  size_t next = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(parse(requests[next]));
    next = (next + 1) % requests.size();
  }
  state.SetItemsProcessed(state.iterations());
  state.SetLabel(labelOf(state.range(0)));
}
BENCHMARK(BM_ParseCorpus)
    ->Arg(kAllLanguages)
    ->Arg(int(AppLang::ru))
    ->Arg(int(AppLang::en))
    ->Arg(int(AppLang::fr))
    ->Arg(kLongInputs);

void BM_ParseLatency(benchmark::State& state) {
  const std::vector<ParseRequest> requests = phrases(state.range(0));
  std::vector<double> micros;
  micros.reserve(1 << 20);
  size_t next = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(parse(requests[next]));
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    // UseManualTime makes the library count this value instead of its own clock, so the
    // bookkeeping that follows stays out of the result.
    state.SetIterationTime(elapsed.count());
    micros.push_back(elapsed.count() * 1e6);
    next = (next + 1) % requests.size();
  }
  std::sort(micros.begin(), micros.end());
  // Needs sorted samples. With 1,000 of them 0.50 picks index 500 and 0.99 picks index 990; the
  // cap keeps a fraction of 1.0 on the last element.
  const auto at = [&](double fraction) {
    return micros[std::min(micros.size() - 1, size_t(fraction * double(micros.size())))];
  };
  state.counters["p50_us"] = at(0.50);
  state.counters["p99_us"] = at(0.99);
  state.counters["max_us"] = micros.back();
  state.SetItemsProcessed(state.iterations());
  state.SetLabel(labelOf(state.range(0)));
}
BENCHMARK(BM_ParseLatency)->Arg(kAllLanguages)->Arg(kLongInputs)->UseManualTime()->MinTime(3.0);

}  // namespace

BENCHMARK_MAIN();
