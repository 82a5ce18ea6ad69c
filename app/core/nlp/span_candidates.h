#pragma once

#include <QList>

#include "core/nlp/span_match.h"

namespace tickvale {

// The candidates found so far, in insertion order, kept apart by the overlap rule.
class SpanCandidates {
 public:
  // Compares the candidate with the first one in the list that it overlaps: a strictly longer
  // candidate takes that one's place, otherwise it is dropped. With no overlap it is appended.
  void addCandidate(SpanMatch candidate);

  QList<SpanMatch>& items() { return _items; }
  const QList<SpanMatch>& items() const { return _items; }

  // The list sorted by start, ties in list order.
  QList<SpanMatch> takeSortedByStart();

 private:
  QList<SpanMatch> _items;
};

}  // namespace tickvale
