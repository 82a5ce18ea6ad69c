/*
 * Draws an up arrow inside a circle, with a busy arc that either shows progress or turns. The
 * geometry is computed separately from the painting, as a pure function of size and state. Setters
 * store a value and then share one step that starts or stops the animation, notifies QML and asks
 * for a repaint.
 */
#include "ui/update/update_glyph.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace tickvale {
namespace {

// At zero progress this still leaves an arc of 7.2°, so the busy state stays visible.
constexpr qreal kMinimumArc = 0.02;
constexpr qreal kSpinningArc = 0.3;  // of a turn: 0.6 π

}  // namespace

UpdateGlyphGeometry UpdateGlyphGeometry::of(qreal side, bool filled, bool busy,
                                            std::optional<double> progress, qreal spin) {
  UpdateGlyphGeometry geometry;
  const QPointF centre(side / 2, side / 2);
  // A side of 24 gives a stroke of 2.04; a side of 16 would give 1.36 and is raised to 1.4.
  const qreal stroke = std::max(0.085 * side, 1.4);
  geometry.strokeWidth = stroke;
  const qreal radius = (side - stroke) / 2;
  // On a badge the ring is inset so the arc lies within the disc; otherwise its outer edge touches
  // the square, the radius being short by half a stroke.
  geometry.ring = filled ? QRectF(0, 0, side, side)
                               .adjusted(1.3 * stroke, 1.3 * stroke, -1.3 * stroke, -1.3 * stroke)
                         : QRectF(centre - QPointF(radius, radius), QSizeF(2 * radius, 2 * radius));
  if (busy) {
    // Clockwise on screen is a negative span for QPainter; the top is 90°.
    if (progress) {
      geometry.arcStartDegrees = 90;
      // Progress 0.25 gives a span of -90°, from twelve to three o'clock.
      geometry.arcSpanDegrees = -std::clamp(*progress, kMinimumArc, 1.0) * 360;
    } else {
      // A spin of 0.25 starts the arc at 0°, three o'clock, and its span is -108°.
      geometry.arcStartDegrees = 90 - spin * 360;
      geometry.arcSpanDegrees = -kSpinningArc * 360;
    }
  }
  geometry.shaft = QLineF(centre + QPointF(0, 0.2 * side), centre - QPointF(0, 0.2 * side));
  geometry.headLeft = centre + QPointF(-0.15 * side, -0.05 * side);
  geometry.tip = centre + QPointF(0, -0.2 * side);
  geometry.headRight = centre + QPointF(0.15 * side, -0.05 * side);
  return geometry;
}

UpdateGlyph::UpdateGlyph(QQuickItem* parent) : QQuickPaintedItem(parent) {
  setAntialiasing(true);
  _spinAnimation.setStartValue(0.0);
  _spinAnimation.setEndValue(1.0);
  _spinAnimation.setDuration(kSpinMs);
  _spinAnimation.setLoopCount(-1);
  connect(&_spinAnimation, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
    _spin = value.toReal();
    update();
  });
}

void UpdateGlyph::setColor(const QColor& color) {
  if (color == _color) return;
  _color = color;
  _changed();
}

void UpdateGlyph::setFilled(bool filled) {
  if (filled == _filled) return;
  _filled = filled;
  _changed();
}

void UpdateGlyph::setBusy(bool busy) {
  if (busy == _busy) return;
  _busy = busy;
  _changed();
}

void UpdateGlyph::setProgress(qreal progress) {
  const std::optional<double> value = progress < 0 ? std::nullopt : std::optional<double>(progress);
  if (value == _progress) return;
  _progress = value;
  _changed();
}

// Setters call this after storing their value, so spinning() already reflects the new state.
// Resetting the position makes the next spin begin at the top.
void UpdateGlyph::_changed() {
  if (spinning() && _spinAnimation.state() != QAbstractAnimation::Running) {
    _spinAnimation.start();
  } else if (!spinning()) {
    _spinAnimation.stop();
    _spin = 0;
  }
  emit changed();
  update();
}

void UpdateGlyph::paint(QPainter* painter) {
  const qreal side = std::min(width(), height());
  if (side <= 0) return;
  painter->setRenderHint(QPainter::Antialiasing);
  // Centres the square: an item of 40 by 24 is shifted 8 to the right.
  painter->translate((width() - side) / 2, (height() - side) / 2);
  const UpdateGlyphGeometry geometry =
      UpdateGlyphGeometry::of(side, _filled, _busy, _progress, _spin);
  const QColor ink = _filled ? QColor(Qt::white) : _color;

  if (_filled) {
    painter->setPen(Qt::NoPen);
    painter->setBrush(_color);
    painter->drawEllipse(QRectF(0, 0, side, side));
  } else {
    QColor faint = _color;
    // Scales the colour's own alpha, so a translucent colour stays proportionally faint; the ring
    // is dimmer when busy to let the arc stand out.
    faint.setAlphaF(_color.alphaF() * (_busy ? 0.22 : 0.4));
    painter->setPen(QPen(faint, geometry.strokeWidth));
    painter->setBrush(Qt::NoBrush);
    painter->drawEllipse(geometry.ring);
  }

  QPen pen(ink, geometry.strokeWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
  painter->setPen(pen);
  painter->setBrush(Qt::NoBrush);
  if (geometry.arcSpanDegrees != 0) {
    QPainterPath arc;
    // Without this move the path would begin with a line from the origin to the arc.
    arc.arcMoveTo(geometry.ring, geometry.arcStartDegrees);
    arc.arcTo(geometry.ring, geometry.arcStartDegrees, geometry.arcSpanDegrees);
    painter->drawPath(arc);
  }
  painter->drawLine(geometry.shaft);
  painter->drawPolyline(QPolygonF({geometry.headLeft, geometry.tip, geometry.headRight}));
}

}  // namespace tickvale
