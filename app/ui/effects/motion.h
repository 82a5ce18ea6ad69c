#pragma once

#include <QtQml/qqmlregistration.h>
#include <QEasingCurve>
#include <QObject>
#include <QString>

#include "ui/effects/desktop_motion.h"

namespace tickvale {

// The window's easing curves and the arithmetic of its effects, shared by every component, and
// how much of its motion the desktop wants: every duration is multiplied by durationFactor, so
// with motion switched off every effect jumps to its end.
class Motion : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON
  Q_PROPERTY(QEasingCurve easeOut READ easeOut CONSTANT)
  Q_PROPERTY(QEasingCurve easeInOut READ easeInOut CONSTANT)
  Q_PROPERTY(QEasingCurve easeOutCubic READ easeOutCubic CONSTANT)
  Q_PROPERTY(QEasingCurve easeInCubic READ easeInCubic CONSTANT)
  Q_PROPERTY(QEasingCurve easeOutBack READ easeOutBack CONSTANT)
  Q_PROPERTY(QEasingCurve elasticOut READ elasticOut CONSTANT)
  Q_PROPERTY(qreal durationFactor READ durationFactor NOTIFY durationFactorChanged)

 public:
  explicit Motion(QObject* parent = nullptr);

  qreal durationFactor() const { return _desktop.durationFactor(); }

  // The usual cubic Béziers of ease-out (0, 0, 0.58, 1) and ease-in-out (0.42, 0, 0.58, 1).
  static QEasingCurve easeOut();
  static QEasingCurve easeInOut();
  static QEasingCurve easeOutCubic() { return QEasingCurve::OutCubic; }
  static QEasingCurve easeInCubic() { return QEasingCurve::InCubic; }
  static QEasingCurve easeOutBack() { return QEasingCurve::OutBack; }
  static QEasingCurve elasticOut() { return QEasingCurve::OutElastic; }

  // A glow's strength at linear progress x of its run: a quick rise over the first 15 %, then
  // held, or fading with ease-in-out.
  Q_INVOKABLE static qreal glowIntensity(qreal progress, bool hold);
  // How long a card waits before its exit plays ("complete", "delete", "remove"), and how far it
  // moves sideways, as a fraction of its width (positive to the right).
  Q_INVOKABLE static int exitDelay(const QString& kind);
  Q_INVOKABLE static qreal exitShift(const QString& kind);

 signals:
  void durationFactorChanged();

 private:
  DesktopMotion _desktop;
};

}  // namespace tickvale
