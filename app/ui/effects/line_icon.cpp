#include "ui/effects/line_icon.h"

#include <QPainter>
#include <QPainterPath>
#include <QtMath>

namespace tickvale {
namespace {

QPainterPath polyline(std::initializer_list<QPointF> points) {
  QPainterPath path(*points.begin());
  for (auto point = points.begin() + 1; point != points.end(); ++point) path.lineTo(*point);
  return path;
}

QPainterPath restore() {
  // Three quarters of a circle, open at the top left, with the arrow head at its start.
  const QRectF circle(0.25, 0.25, 0.5, 0.5);
  QPainterPath path;
  path.arcMoveTo(circle, 135);
  path.arcTo(circle, 135, -270);
  const QPointF tip = path.pointAtPercent(0);
  path.addPath(polyline({tip + QPointF(-0.01, -0.17), tip, tip + QPointF(0.17, 0.01)}));
  return path;
}

QPainterPath search() {
  QPainterPath path;
  path.addEllipse(QPointF(0.44, 0.44), 0.24, 0.24);
  path.addPath(polyline({{0.62, 0.62}, {0.82, 0.82}}));
  return path;
}

QPainterPath bin() {
  QPainterPath path = polyline({{0.2, 0.28}, {0.8, 0.28}});
  path.addPath(polyline({{0.4, 0.28}, {0.42, 0.18}, {0.58, 0.18}, {0.6, 0.28}}));
  path.addPath(polyline({{0.27, 0.28}, {0.31, 0.84}, {0.69, 0.84}, {0.73, 0.28}}));
  path.addPath(polyline({{0.44, 0.42}, {0.44, 0.7}}));
  path.addPath(polyline({{0.56, 0.42}, {0.56, 0.7}}));
  return path;
}

QPainterPath sliders() {
  QPainterPath path;
  const qreal rows[] = {0.28, 0.5, 0.72};
  const qreal knobs[] = {0.36, 0.64, 0.44};
  for (int i = 0; i < 3; ++i) {
    path.addPath(polyline({{0.16, rows[i]}, {knobs[i] - 0.08, rows[i]}}));
    path.addPath(polyline({{knobs[i] + 0.08, rows[i]}, {0.84, rows[i]}}));
    path.addEllipse(QPointF(knobs[i], rows[i]), 0.08, 0.08);
  }
  return path;
}

QPainterPath clock() {
  QPainterPath path;
  path.addEllipse(QPointF(0.5, 0.5), 0.34, 0.34);
  path.addPath(polyline({{0.5, 0.3}, {0.5, 0.5}, {0.64, 0.6}}));
  return path;
}

QPainterPath envelope() {
  QPainterPath path;
  path.addRoundedRect(QRectF(0.16, 0.26, 0.68, 0.48), 0.06, 0.06);
  path.addPath(polyline({{0.18, 0.3}, {0.5, 0.54}, {0.82, 0.3}}));
  return path;
}

QPainterPath palette() {
  QPainterPath path;
  path.moveTo(0.5, 0.16);
  path.cubicTo(0.24, 0.16, 0.14, 0.38, 0.16, 0.55);
  path.cubicTo(0.19, 0.78, 0.38, 0.86, 0.5, 0.84);
  path.cubicTo(0.6, 0.83, 0.58, 0.72, 0.55, 0.66);
  path.cubicTo(0.52, 0.58, 0.6, 0.54, 0.68, 0.56);
  path.cubicTo(0.8, 0.58, 0.86, 0.5, 0.84, 0.4);
  path.cubicTo(0.8, 0.24, 0.66, 0.16, 0.5, 0.16);
  for (const QPointF dot : {QPointF(0.34, 0.4), QPointF(0.5, 0.3), QPointF(0.66, 0.38)}) {
    path.addEllipse(dot, 0.035, 0.035);
  }
  return path;
}

QPainterPath sun() {
  QPainterPath path;
  path.addEllipse(QPointF(0.5, 0.5), 0.16, 0.16);
  for (int ray = 0; ray < 8; ++ray) {
    const qreal angle = ray * M_PI / 4;
    const QPointF direction(qCos(angle), qSin(angle));
    path.addPath(
        polyline({QPointF(0.5, 0.5) + direction * 0.26, QPointF(0.5, 0.5) + direction * 0.36}));
  }
  return path;
}

QPainterPath moon() {
  QPainterPath path;
  path.moveTo(0.62, 0.18);
  path.cubicTo(0.36, 0.2, 0.2, 0.42, 0.24, 0.62);
  path.cubicTo(0.3, 0.84, 0.58, 0.9, 0.8, 0.7);
  path.cubicTo(0.56, 0.7, 0.44, 0.42, 0.62, 0.18);
  return path;
}

QPainterPath autoBrightness() {
  QPainterPath path;
  path.addEllipse(QPointF(0.5, 0.5), 0.32, 0.32);
  path.addPath(polyline({{0.5, 0.18}, {0.5, 0.82}}));
  for (const qreal y : {0.3, 0.42, 0.54, 0.66}) {
    path.addPath(
        polyline({{0.5, y}, {0.5 + qSqrt(0.32 * 0.32 - (y - 0.5) * (y - 0.5)) - 0.02, y}}));
  }
  return path;
}

}  // namespace

LineIcon::LineIcon(QQuickItem* parent) : QQuickPaintedItem(parent) { setAntialiasing(true); }

void LineIcon::setGlyph(Glyph glyph) {
  if (glyph == _glyph) return;
  _glyph = glyph;
  emit glyphChanged();
  update();
}

void LineIcon::setColor(const QColor& color) {
  if (color == _color) return;
  _color = color;
  emit colorChanged();
  update();
}

void LineIcon::setLineWidth(qreal width) {
  if (qFuzzyCompare(width, _lineWidth)) return;
  _lineWidth = width;
  emit lineWidthChanged();
  update();
}

QPainterPath LineIcon::pathOf(Glyph glyph) {
  switch (glyph) {
    case Glyph::Restore:
      return restore();
    case Glyph::Search:
      return search();
    case Glyph::Close: {
      QPainterPath cross = polyline({{0.28, 0.28}, {0.72, 0.72}});
      cross.addPath(polyline({{0.72, 0.28}, {0.28, 0.72}}));
      return cross;
    }
    case Glyph::Bin:
      return bin();
    case Glyph::Sliders:
      return sliders();
    case Glyph::Clock:
      return clock();
    case Glyph::Envelope:
      return envelope();
    case Glyph::Palette:
      return palette();
    case Glyph::Sun:
      return sun();
    case Glyph::Moon:
      return moon();
    case Glyph::AutoBrightness:
      return autoBrightness();
    case Glyph::Check:
      break;
  }
  return polyline({{0.27, 0.52}, {0.43, 0.68}, {0.73, 0.35}});
}

void LineIcon::paint(QPainter* painter) {
  const qreal side = qMin(width(), height());
  if (side <= 0) return;
  painter->setRenderHint(QPainter::Antialiasing);
  painter->translate((width() - side) / 2, (height() - side) / 2);
  painter->scale(side, side);
  QPen pen(_color, _lineWidth / side);
  pen.setCapStyle(Qt::RoundCap);
  pen.setJoinStyle(Qt::RoundJoin);
  painter->setPen(pen);
  painter->setBrush(Qt::NoBrush);
  painter->drawPath(pathOf(_glyph));
}

}  // namespace tickvale
