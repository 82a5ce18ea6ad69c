#pragma once

#include <QDateTime>

#include "engine/clock.h"

namespace tickvale::testing {

// A clock that only moves when the test moves it.
class ManualClock final : public Clock {
 public:
  explicit ManualClock(qint64 startMs = 0) : _nowMs(startMs) {}
  explicit ManualClock(const QDateTime& start) : _nowMs(start.toMSecsSinceEpoch()) {}

  qint64 nowMs() const override { return _nowMs; }
  void setMs(qint64 ms) { _nowMs = ms; }
  void set(const QDateTime& at) { _nowMs = at.toMSecsSinceEpoch(); }
  void advanceMs(qint64 ms) { _nowMs += ms; }

 private:
  qint64 _nowMs;
};

}  // namespace tickvale::testing
