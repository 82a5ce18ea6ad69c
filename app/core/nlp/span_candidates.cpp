/*
 * Settles overlaps one at a time as candidates arrive, so the order in which they are added can
 * decide which reading survives.
 */
#include "core/nlp/span_candidates.h"

#include <algorithm>

namespace tickvale {

void SpanCandidates::addCandidate(SpanMatch candidate) {
  const auto overlapping = std::find_if(_items.begin(), _items.end(), [&](const SpanMatch& item) {
    return candidate.overlaps(item);
  });
  if (overlapping == _items.end()) {
    _items.append(std::move(candidate));
  } else if (candidate.length() > overlapping->length()) {
    *overlapping = std::move(candidate);
  }
}

QList<SpanMatch> SpanCandidates::takeSortedByStart() {
  std::stable_sort(_items.begin(), _items.end(),
                   [](const SpanMatch& a, const SpanMatch& b) { return a.start < b.start; });
  // The stored list is moved out, so this belongs after the last addCandidate.
  return std::move(_items);
}

}  // namespace tickvale
