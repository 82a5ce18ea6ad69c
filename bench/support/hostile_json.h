#pragma once

#include <benchmark/benchmark.h>

#include <string>

namespace tickvale::bench {

// The shapes of JSON a hostile peer sends to find a path that is not linear in the size.
enum class HostileShape { emptyObjects, keysOfEmptyObjects, emptyArrays };

inline const char* labelOf(HostileShape shape) {
  switch (shape) {
    case HostileShape::emptyObjects:
      return "{}";
    case HostileShape::keysOfEmptyObjects:
      return "keys";
    case HostileShape::emptyArrays:
      return "[]";
  }
  return "";
}

// One array (or, for keys, one object) of that many elements.
inline std::string hostileCollection(HostileShape shape, int elements) {
  const bool keys = shape == HostileShape::keysOfEmptyObjects;
  std::string text = keys ? "{" : "[";
  for (int i = 0; i < elements; ++i) {
    if (i > 0) text += ',';
    if (keys) text += "\"k" + std::to_string(i) + "\":{}";
    if (shape == HostileShape::emptyObjects) text += "{}";
    if (shape == HostileShape::emptyArrays) text += "[]";
  }
  return text + (keys ? "}" : "]");
}

// Every shape at 10,000 to 160,000 elements, doubling: arguments (shape, elements).
inline void everyShapeDoubling(benchmark::internal::Benchmark* registration) {
  registration
      ->ArgsProduct({{int(HostileShape::emptyObjects), int(HostileShape::keysOfEmptyObjects),
                      int(HostileShape::emptyArrays)},
                     {10'000, 20'000, 40'000, 80'000, 160'000}})
      ->Unit(benchmark::kMillisecond);
}

}  // namespace tickvale::bench
