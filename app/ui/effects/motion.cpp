/*
 * Supplies the effects' curves and timings: the easing, glow and exit functions are static and
 * keep no state, while the desktop's motion setting is held in _desktop, whose changes are passed
 * on so that bindings read durationFactor again.
 */
#include "ui/effects/motion.h"

#include <QPointF>

namespace tickvale {
namespace {

QEasingCurve cubicBezier(qreal x1, qreal y1, qreal x2, qreal y2) {
  QEasingCurve curve(QEasingCurve::BezierSpline);
  curve.addCubicBezierSegment(QPointF(x1, y1), QPointF(x2, y2), QPointF(1, 1));
  return curve;
}

constexpr qreal kGlowRise = 0.15;

}  // namespace

Motion::Motion(QObject* parent)
    : QObject(parent),
      _desktop(QDBusConnection::sessionBus(), DesktopMotion::userKdeGlobalsPath()) {
  connect(&_desktop, &DesktopMotion::changed, this, &Motion::durationFactorChanged);
}

QEasingCurve Motion::easeOut() { return cubicBezier(0, 0, 0.58, 1); }

QEasingCurve Motion::easeInOut() { return cubicBezier(0.42, 0, 0.58, 1); }

qreal Motion::glowIntensity(qreal progress, bool hold) {
  if (progress <= 0) return 0;
  if (progress < kGlowRise) return easeOut().valueForProgress(progress / kGlowRise);
  if (hold) return 1;
  // At progress 0.575 the fade is half run, (0.575 - 0.15) / 0.85 = 0.5, so the glow is 0.5. qMin
  // holds a progress beyond 1 at the curve's end.
  return 1 - easeInOut().valueForProgress(qMin(1.0, (progress - kGlowRise) / (1 - kGlowRise)));
}

int Motion::exitDelay(const QString& kind) {
  if (kind == u"complete") return 520;
  if (kind == u"delete") return 380;
  return 0;
}

qreal Motion::exitShift(const QString& kind) {
  if (kind == u"complete") return 0.08;
  if (kind == u"delete") return -0.04;
  if (kind == u"remove") return -0.08;
  return 0;
}

}  // namespace tickvale
