/*
 * Draws line icons from paths laid out in a unit square, with x to the right and y downwards. The
 * helpers build the outlines from polylines, curves and ellipses, and pathOf() picks or combines
 * them for a glyph. fillOf() adds an area to be filled for the one glyph that has it. paint()
 * centres and scales the unit square to the item, then strokes the path and fills that area. The
 * setters only store, signal and request a repaint, so the path is built again at each paint.
 */
#include "ui/effects/line_icon.h"

#include <QPainter>
#include <QPainterPath>
#include <QtMath>

namespace tickvale {
namespace {

QPainterPath polyline(std::initializer_list<QPointF> points) {
  // The list must hold at least one point, since the first is read without a check. The path stays
  // open unless the caller repeats the first point or closes it.
  QPainterPath path(*points.begin());
  for (auto point = points.begin() + 1; point != points.end(); ++point) path.lineTo(*point);
  return path;
}

QPainterPath restore() {
  // Three quarters of a circle, open at the top left, with the arrow head at its start.
  const QRectF circle(0.25, 0.25, 0.5, 0.5);
  QPainterPath path;
  path.arcMoveTo(circle, 135);
  // Clockwise from the upper left, so the gap faces left and the arrow head sits at its upper end.
  path.arcTo(circle, 135, -270);
  const QPointF tip = path.pointAtPercent(0);
  path.addPath(polyline({tip + QPointF(-0.01, -0.17), tip, tip + QPointF(0.17, 0.01)}));
  return path;
}

QPainterPath search() {
  QPainterPath path;
  path.addEllipse(QPointF(0.44, 0.44), 0.24, 0.24);
  // On the diagonal the lens ends at 0.44 + 0.24 × 0.707, about 0.61, so a handle from 0.62 just
  // meets it.
  path.addPath(polyline({{0.62, 0.62}, {0.82, 0.82}}));
  return path;
}

QPainterPath binBody() {
  // Left open at the top, where the lid's line runs. It is separate from the lid because fillOf()
  // needs the body alone.
  return polyline({{0.27, 0.28}, {0.31, 0.84}, {0.69, 0.84}, {0.73, 0.28}});
}

QPainterPath binLid() {
  QPainterPath path = polyline({{0.2, 0.28}, {0.8, 0.28}});
  path.addPath(polyline({{0.4, 0.28}, {0.42, 0.18}, {0.58, 0.18}, {0.6, 0.28}}));
  return path;
}

QPainterPath bin() {
  QPainterPath path = binLid();
  path.addPath(binBody());
  path.addPath(polyline({{0.44, 0.42}, {0.44, 0.7}}));
  path.addPath(polyline({{0.56, 0.42}, {0.56, 0.7}}));
  return path;
}

QPainterPath sliders() {
  QPainterPath path;
  const qreal rows[] = {0.28, 0.5, 0.72};
  const qreal knobs[] = {0.36, 0.64, 0.44};
  for (int i = 0; i < 3; ++i) {
    // Each row's line breaks at the knob, since an unfilled circle would let it show through. The
    // knob at 0.36 with radius 0.08 leaves lines ending at 0.28 and starting again at 0.44.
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
  // Ends at the starting point, so the outline is complete without closeSubpath().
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
    // Eight rays at steps of 45 degrees. Ray 0 runs from (0.76, 0.5) to (0.86, 0.5), clear of the
    // disc, whose edge is at 0.66.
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
  // Each line runs from the middle to just inside the circle's right edge. At y = 0.42 the half
  // chord is sqrt(0.1024 - 0.0064), about 0.31, so the line ends near 0.79. A y outside 0.18 to
  // 0.82 would put a negative number under the root.
  for (const qreal y : {0.3, 0.42, 0.54, 0.66}) {
    path.addPath(
        polyline({{0.5, y}, {0.5 + qSqrt(0.32 * 0.32 - (y - 0.5) * (y - 0.5)) - 0.02, y}}));
  }
  return path;
}

QPainterPath sparkle() {
  // A four-pointed star with a small one beside it.
  const auto star = [](QPointF centre, qreal reach, qreal waist) {
    QPainterPath path(centre + QPointF(0, -reach));
    // The control point's distance from the centre sets how deeply the side curves in. A waist of
    // half the reach would give straight sides; both stars use a fifth.
    path.quadTo(centre + QPointF(waist, -waist), centre + QPointF(reach, 0));
    path.quadTo(centre + QPointF(waist, waist), centre + QPointF(0, reach));
    path.quadTo(centre + QPointF(-waist, waist), centre + QPointF(-reach, 0));
    path.quadTo(centre + QPointF(-waist, -waist), centre + QPointF(0, -reach));
    return path;
  };
  QPainterPath path = star({0.44, 0.54}, 0.3, 0.06);
  path.addPath(star({0.76, 0.24}, 0.1, 0.02));
  return path;
}

QPainterPath arrowUp() {
  QPainterPath path = polyline({{0.5, 0.78}, {0.5, 0.24}});
  path.addPath(polyline({{0.28, 0.44}, {0.5, 0.22}, {0.72, 0.44}}));
  return path;
}

// Two corner marks pointing out (or in) along the diagonal.
QPainterPath corners(bool outwards) {
  const qreal near = 0.56;
  const qreal far = 0.8;
  QPainterPath path;
  for (const int sign : {1, -1}) {
    const auto at = [sign](qreal x, qreal y) {
      // Sign 1 maps to the top right corner, and -1 mirrors the same points through the centre to
      // the bottom left.
      return sign > 0 ? QPointF(x, 1 - y) : QPointF(1 - x, y);
    };
    const qreal tip = outwards ? far : near;
    // The arms run back from the tip: outwards from 0.8 to 0.6, inwards from 0.56 to 0.76. That
    // alone turns the arrow head round, as the diagonal is the same for both.
    const qreal arm = outwards ? far - 0.2 : near + 0.2;
    path.addPath(polyline({at(arm, tip), at(tip, tip), at(tip, arm)}));
    path.addPath(polyline({at(near, near), at(far, far)}));
  }
  return path;
}

QPainterPath notePencil() {
  // The page is left open at its upper right, where the pencil crosses it.
  QPainterPath path = polyline({{0.5, 0.2}, {0.22, 0.2}, {0.22, 0.8}, {0.78, 0.8}, {0.78, 0.52}});
  path.addPath(polyline(
      {{0.44, 0.58}, {0.46, 0.46}, {0.74, 0.18}, {0.84, 0.28}, {0.56, 0.56}, {0.44, 0.58}}));
  return path;
}

QPainterPath calendar() {
  QPainterPath path;
  path.addRoundedRect(QRectF(0.18, 0.24, 0.64, 0.58), 0.08, 0.08);
  path.addPath(polyline({{0.18, 0.4}, {0.82, 0.4}}));
  path.addPath(polyline({{0.36, 0.16}, {0.36, 0.3}}));
  path.addPath(polyline({{0.64, 0.16}, {0.64, 0.3}}));
  return path;
}

QPainterPath checkCircle() {
  QPainterPath path;
  path.addEllipse(QPointF(0.5, 0.5), 0.36, 0.36);
  path.addPath(polyline({{0.34, 0.51}, {0.45, 0.62}, {0.67, 0.4}}));
  return path;
}

QPainterPath cloud() {
  QPainterPath path(QPointF(0.3, 0.72));
  path.cubicTo(0.14, 0.72, 0.1, 0.5, 0.26, 0.46);
  path.cubicTo(0.26, 0.28, 0.5, 0.22, 0.58, 0.36);
  path.cubicTo(0.72, 0.3, 0.84, 0.42, 0.8, 0.52);
  path.cubicTo(0.92, 0.56, 0.9, 0.72, 0.76, 0.72);
  // Draws the flat base from (0.76, 0.72) back to (0.3, 0.72).
  path.closeSubpath();
  return path;
}

QPainterPath syncArrows() {
  const QRectF circle(0.22, 0.22, 0.56, 0.56);
  QPainterPath path;
  // The arcs cover 20 to 160 and 200 to 340 degrees, leaving two gaps of 40 degrees between them.
  for (const qreal start : {20.0, 200.0}) {
    QPainterPath arc;
    arc.arcMoveTo(circle, start);
    arc.arcTo(circle, start, 140);
    // Read before the head is added, because addPath() moves the current position.
    const QPointF tip = arc.currentPosition();
    const QPointF towardCentre = (QPointF(0.5, 0.5) - tip) * 0.45;
    // A quarter turn of towardCentre gives the direction in which the arc was travelling, so
    // subtracting it makes the head's strokes trail back from the tip.
    const QPointF along(-towardCentre.y(), towardCentre.x());
    arc.addPath(polyline({tip + towardCentre * 0.6 - along * 0.1, tip, tip - along * 0.6}));
    path.addPath(arc);
  }
  return path;
}

QPainterPath eye() {
  QPainterPath path(QPointF(0.14, 0.5));
  // A quadratic curve gets only halfway to its control point, so the lids peak at y = 0.31 and
  // 0.69, which leaves room for the pupil between 0.39 and 0.61.
  path.quadTo(0.5, 0.12, 0.86, 0.5);
  path.quadTo(0.5, 0.88, 0.14, 0.5);
  path.addEllipse(QPointF(0.5, 0.5), 0.11, 0.11);
  return path;
}

QPainterPath shield() {
  QPainterPath path(QPointF(0.5, 0.14));
  path.lineTo(0.8, 0.26);
  path.cubicTo(0.8, 0.56, 0.68, 0.76, 0.5, 0.86);
  path.cubicTo(0.32, 0.76, 0.2, 0.56, 0.2, 0.26);
  // Draws the upper left edge, from (0.2, 0.26) back to the top point.
  path.closeSubpath();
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
  // There is no default label, so compilers that warn about unhandled enumerators can point out a
  // new glyph missing here. Check leaves the switch and uses the return below it.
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
    // The bin without its two inner strokes; fillOf() supplies the solid body.
    case Glyph::BinFilled: {
      QPainterPath path = binLid();
      path.addPath(binBody());
      return path;
    }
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
    case Glyph::Sparkle:
      return sparkle();
    case Glyph::ArrowUp:
      return arrowUp();
    case Glyph::Expand:
      return corners(true);
    case Glyph::Collapse:
      return corners(false);
    case Glyph::NotePencil:
      return notePencil();
    case Glyph::Calendar:
      return calendar();
    case Glyph::CheckCircle:
      return checkCircle();
    case Glyph::CloudOff: {
      QPainterPath path = cloud();
      path.addPath(polyline({{0.2, 0.2}, {0.82, 0.82}}));
      return path;
    }
    case Glyph::CloudCheck: {
      QPainterPath path = cloud();
      path.addPath(polyline({{0.4, 0.56}, {0.48, 0.63}, {0.62, 0.48}}));
      return path;
    }
    case Glyph::SyncArrows:
      return syncArrows();
    case Glyph::ChevronLeft:
      return polyline({{0.6, 0.28}, {0.38, 0.5}, {0.6, 0.72}});
    case Glyph::ChevronRight:
      return polyline({{0.4, 0.28}, {0.62, 0.5}, {0.4, 0.72}});
    case Glyph::Eye:
      return eye();
    case Glyph::EyeOff: {
      QPainterPath path = eye();
      path.addPath(polyline({{0.2, 0.2}, {0.8, 0.8}}));
      return path;
    }
    case Glyph::Shield:
      return shield();
    case Glyph::Check:
      break;
  }
  return polyline({{0.27, 0.52}, {0.43, 0.68}, {0.73, 0.35}});
}

QPainterPath LineIcon::fillOf(Glyph glyph) {
  // An empty path tells paint() that there is nothing to fill.
  if (glyph != Glyph::BinFilled) return {};
  QPainterPath body = binBody();
  body.closeSubpath();
  return body;
}

void LineIcon::paint(QPainter* painter) {
  const qreal side = qMin(width(), height());
  // Also keeps the division by side below from meeting zero.
  if (side <= 0) return;
  painter->setRenderHint(QPainter::Antialiasing);
  painter->translate((width() - side) / 2, (height() - side) / 2);
  painter->scale(side, side);
  // The pen is scaled along with the path, so its width is divided by the side first: a width of 2
  // in a square of 24 becomes 0.083 and is drawn as 2 again.
  QPen pen(_color, _lineWidth / side);
  pen.setCapStyle(Qt::RoundCap);
  pen.setJoinStyle(Qt::RoundJoin);
  painter->setPen(pen);
  painter->setBrush(Qt::NoBrush);
  painter->drawPath(pathOf(_glyph));
  if (const QPainterPath fill = fillOf(_glyph); !fill.isEmpty()) painter->fillPath(fill, _color);
}

}  // namespace tickvale
