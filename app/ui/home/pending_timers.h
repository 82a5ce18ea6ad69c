#pragma once

#include <QObject>

#include <chrono>
#include <functional>

namespace tickvale {

// Delayed actions of a screen. Each runs once; whatever has not run when the owner goes away
// never runs, so no delayed action reaches a screen that is gone.
class PendingTimers : public QObject {
  Q_OBJECT

 public:
  using QObject::QObject;

  void after(std::chrono::milliseconds delay, std::function<void()> action);
  // How many actions are still waiting.
  qsizetype pending() const;
};

}  // namespace tickvale
