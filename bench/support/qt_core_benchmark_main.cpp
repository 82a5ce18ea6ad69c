#include <QCoreApplication>

#include <benchmark/benchmark.h>

// The main of benchmarks whose code needs an application object (timers, the bus, coroutines).
int main(int argc, char** argv) {
  QCoreApplication application(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
