// Developer driver for the reminder parser: answers JSON lines, or measures parse speed.
//
//   tickvale-parse < requests.jsonl            one answer line per request line
//   tickvale-parse --bench SECONDS < requests.jsonl

#include <QString>

#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "latency_bench.h"
#include "parse_request.h"

namespace {

using tickvale::tools::ParseRequest;
using tickvale::tools::RequestOrError;

int usage() {
  std::cerr << "usage: tickvale-parse [--bench SECONDS] < requests.jsonl\n";
  return 2;
}

// The carriage return counts as blank, so empty lines in a file with CRLF endings are skipped too.
bool isBlank(const std::string& line) {
  return line.find_first_not_of(" \t\r") == std::string::npos;
}

// A bad line still prints "null", which keeps the answers in step with the non-blank requests. A
// valid request can also give "null", so the message on stderr tells the two apart.
int answerLines() {
  std::string line;
  // Blank lines are counted as well, so the number matches the line in the input.
  for (long long number = 1; std::getline(std::cin, line); ++number) {
    if (isBlank(line)) continue;
    const RequestOrError read = tickvale::tools::readRequest(line);
    if (!read.request) std::cerr << "line " << number << ": " << read.error << '\n';
    std::cout << (read.request ? tickvale::tools::answerFor(*read.request) : "null") << '\n';
  }
  return 0;
}

// Reads all requests before timing starts, so input costs are not measured. Unlike answerLines, it
// stops with status 1 at the first bad line.
int bench(double seconds) {
  std::vector<ParseRequest> requests;
  std::string line;
  for (long long number = 1; std::getline(std::cin, line); ++number) {
    if (isBlank(line)) continue;
    const RequestOrError read = tickvale::tools::readRequest(line);
    if (!read.request) {
      std::cerr << "line " << number << ": " << read.error << '\n';
      return 1;
    }
    requests.push_back(*read.request);
  }
  if (requests.empty()) {
    std::cerr << "no requests on standard input\n";
    return 1;
  }
  const tickvale::tools::LatencyReport report =
      tickvale::tools::runLatencyBench(requests, std::chrono::duration<double>(seconds));
  std::printf(
      "phrases: %zu\nparses: %lld\nparses/s: %.0f\np50: %.2f us\np99: %.2f us\nmax: %.2f us\n",
      requests.size(), report.parses, report.parsesPerSecond, report.p50Microseconds,
      report.p99Microseconds, report.maxMicroseconds);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  // Unsynced streams must not be mixed with printf on the same output: answerLines writes to
  // stdout only through std::cout, and bench only through std::printf.
  std::ios::sync_with_stdio(false);
  if (argc == 1) return answerLines();
  if (argc == 3 && std::string(argv[1]) == "--bench") {
    bool ok = false;
    const double seconds = QString::fromLocal8Bit(argv[2]).toDouble(&ok);
    // "0.5" is accepted, while "abc", "0" and "-1" print the usage and exit with status 2.
    if (!ok || seconds <= 0) return usage();
    return bench(seconds);
  }
  return usage();
}
