/*
 * Paints one of two stroked marks in the largest square centred in the item. Coordinates are
 * fractions of that square's side, so the marks grow with the item, while the line width stays in
 * item units. Each setter ignores an unchanged value, and otherwise stores it, signals and
 * requests a repaint.
 */
#include "ui/effects/circle_glyph.h"

#include <QPainter>
#include <QPainterPath>

namespace tickvale {

CircleGlyph::CircleGlyph(QQuickItem* parent) : QQuickPaintedItem(parent) { setAntialiasing(true); }

void CircleGlyph::setGlyph(Glyph glyph) {
  if (glyph == _glyph) return;
  _glyph = glyph;
  emit glyphChanged();
  update();
}

void CircleGlyph::setColor(const QColor& color) {
  if (color == _color) return;
  _color = color;
  emit colorChanged();
  update();
}

void CircleGlyph::setLineWidth(qreal width) {
  if (qFuzzyCompare(width, _lineWidth)) return;
  _lineWidth = width;
  emit lineWidthChanged();
  update();
}

void CircleGlyph::paint(QPainter* painter) {
  const qreal side = qMin(width(), height());
  if (side <= 0) return;
  painter->setRenderHint(QPainter::Antialiasing);
  // A 30 by 20 item has a side of 20 and is shifted by 5 horizontally, 0 vertically.
  painter->translate((width() - side) / 2, (height() - side) / 2);
  QPen pen(_color, _lineWidth);
  pen.setCapStyle(Qt::RoundCap);
  pen.setJoinStyle(Qt::RoundJoin);
  painter->setPen(pen);
  painter->setBrush(Qt::NoBrush);
  if (_glyph == Glyph::Check) {
    _paintCheck(*painter, side);
  } else {
    _paintRestore(*painter, side);
  }
}

void CircleGlyph::_paintCheck(QPainter& painter, qreal side) const {
  QPainterPath check(QPointF(0.27, 0.52) * side);
  check.lineTo(QPointF(0.43, 0.68) * side);
  check.lineTo(QPointF(0.73, 0.35) * side);
  painter.drawPath(check);
}

void CircleGlyph::_paintRestore(QPainter& painter, qreal side) const {
  // Three quarters of a circle, open at the top left, with the arrow head at its start.
  const QRectF circle(QPointF(0.25, 0.25) * side, QSizeF(0.5, 0.5) * side);
  QPainterPath arc;
  arc.arcMoveTo(circle, 135);
  // Qt counts angles counterclockwise from three o'clock, so the negative sweep runs clockwise
  // from the upper left over the top, right and bottom to the lower left.
  arc.arcTo(circle, 135, -270);
  painter.drawPath(arc);
  const QPointF tip = arc.pointAtPercent(0);
  QPainterPath head(tip + QPointF(-0.01, -0.17) * side);
  head.lineTo(tip);
  head.lineTo(tip + QPointF(0.17, 0.01) * side);
  painter.drawPath(head);
}

}  // namespace tickvale
