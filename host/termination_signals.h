#pragma once

#include <QObject>

class QSocketNotifier;

namespace tickvale {

// Turns SIGTERM, SIGINT and SIGHUP (a session logging out, Ctrl+C) into a signal on the event
// loop, so the run ends through the normal shutdown and the store is closed cleanly.
class TerminationSignals : public QObject {
  Q_OBJECT

 public:
  explicit TerminationSignals(QObject* parent = nullptr);
  ~TerminationSignals() override;

 signals:
  void terminationRequested();

 private:
  static void onSignal(int signalNumber);
  void readSignal();

  static inline int _pipe[2] = {-1, -1};
  QSocketNotifier* _notifier = nullptr;
};

}  // namespace tickvale
