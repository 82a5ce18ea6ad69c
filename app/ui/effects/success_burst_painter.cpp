/*
 * Draws the burst purely from colour, radius and progress, so the same three values give the same
 * frame. Each setter stores a changed value, signals it and asks for a repaint; paint then moves
 * the origin to the item's centre, and the ring and rays are drawn around (0, 0).
 */
#include "ui/effects/success_burst_painter.h"

#include <QPainter>
#include <QtMath>

namespace tickvale {
namespace {

QColor withOpacity(QColor colour, qreal opacity) {
  colour.setAlphaF(colour.alphaF() * qBound(0.0, opacity, 1.0));
  return colour;
}

}  // namespace

SuccessBurstPainter::SuccessBurstPainter(QQuickItem* parent) : QQuickPaintedItem(parent) {
  setAntialiasing(true);
}

void SuccessBurstPainter::setColor(const QColor& color) {
  if (color == _color) return;
  _color = color;
  emit colorChanged();
  update();
}

void SuccessBurstPainter::setRadius(qreal radius) {
  if (qFuzzyCompare(radius, _radius)) return;
  _radius = radius;
  emit radiusChanged();
  update();
}

void SuccessBurstPainter::setProgress(qreal progress) {
  // Compared exactly, so even a tiny step away from 0 is painted.
  if (progress == _progress) return;
  _progress = progress;
  emit progressChanged();
  update();
}

void SuccessBurstPainter::paint(QPainter* painter) {
  if (_progress <= 0 || _progress >= 1) return;
  const qreal fade = 1 - _progress;
  painter->setRenderHint(QPainter::Antialiasing);
  painter->translate(width() / 2, height() / 2);
  _paintRing(*painter, fade);
  _paintRays(*painter, fade);
}

void SuccessBurstPainter::_paintRing(QPainter& painter, qreal fade) const {
  QPen pen(withOpacity(_color, 0.55 * fade), 2.2 * fade + 0.4);
  painter.setPen(pen);
  painter.setBrush(Qt::NoBrush);
  // At progress 0.5 and radius 10 the ring has grown to 1.45 * 10 = 14.5.
  const qreal ringRadius = (1 + 0.9 * _progress) * _radius;
  painter.drawEllipse(QPointF(0, 0), ringRadius, ringRadius);
}

void SuccessBurstPainter::_paintRays(QPainter& painter, qreal fade) const {
  QPen pen(withOpacity(_color, 0.9 * fade), 2 * fade + 0.6);
  pen.setCapStyle(Qt::RoundCap);
  painter.setPen(pen);
  for (int ray = 0; ray < kRays; ++ray) {
    const bool odd = ray % 2 == 1;
    // Straight up first, then clockwise; odd rays are turned a little and shorter.
    const qreal angle = ray * 2 * M_PI / kRays - M_PI / 2 + (odd ? M_PI / 20 : 0);
    const qreal length = odd ? 0.75 : 1.0;
    // Both ends move outwards, the outer one faster, so a ray lengthens as it travels. At progress
    // 0.5 and radius 10 an even ray spans 14 to 18.25, an odd one about 13.1 to 16.8.
    const qreal from = (1.05 + 0.7 * _progress * length) * _radius;
    const qreal to = (1.25 + 1.15 * _progress * length) * _radius;
    const QPointF direction(qCos(angle), qSin(angle));
    painter.drawLine(direction * from, direction * to);
  }
}

}  // namespace tickvale
