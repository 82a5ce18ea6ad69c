#pragma once

#include <QObject>

class QSocketNotifier;

namespace tickvale {

// Tells when the wall clock jumped: the system time was set, or the machine woke from sleep.
// Qt's timers run on the monotonic clock, which stands still while the machine sleeps, so
// anything due by the wall clock has to be looked at again after either.
class WallClockWatch : public QObject {
  Q_OBJECT

 public:
  explicit WallClockWatch(QObject* parent = nullptr);
  ~WallClockWatch() override;

 signals:
  void jumped();

 private:
  void arm();
  void readExpiry();

  int _timerFd = -1;
  QSocketNotifier* _notifier = nullptr;
};

}  // namespace tickvale
