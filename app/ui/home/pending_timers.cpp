#include "ui/home/pending_timers.h"

#include <QTimer>

namespace tickvale {

void PendingTimers::after(std::chrono::milliseconds delay, std::function<void()> action) {
  auto* timer = new QTimer(this);
  timer->setSingleShot(true);
  connect(timer, &QTimer::timeout, this, [timer, action = std::move(action)] {
    // Detached first so that pending() no longer counts it while the action runs.
    timer->setParent(nullptr);
    timer->deleteLater();
    action();
  });
  timer->start(delay);
}

qsizetype PendingTimers::pending() const { return findChildren<QTimer*>().size(); }

}  // namespace tickvale
