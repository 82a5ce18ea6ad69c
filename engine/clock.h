#pragma once

#include <QDateTime>

namespace tickvale {

// The one source of "now" for App and the host. Services take a Clock so tests can stand time
// still, move it forward or set it back.
class Clock {
 public:
  virtual ~Clock() = default;

  // Milliseconds since the Unix epoch.
  virtual qint64 nowMs() const = 0;

  QDateTime nowLocal() const { return QDateTime::fromMSecsSinceEpoch(nowMs()); }
};

class SystemClock final : public Clock {
 public:
  qint64 nowMs() const override;
};

// The machine's clock, for everything that runs for real; the one place that names it.
const Clock& systemClock();

}  // namespace tickvale
