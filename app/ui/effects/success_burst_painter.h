#pragma once

#include <QtQml/qqmlregistration.h>
#include <QColor>
#include <QQuickPaintedItem>

namespace tickvale {

// Paints one frame of the success burst: a widening ring and eight rays around the centre,
// fading as progress runs from 0 to 1. Nothing at all is painted at 0 or from 1 on.
class SuccessBurstPainter : public QQuickPaintedItem {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)
  // Half the shorter side of the burst's nominal square; the rays reach 2.4 times as far.
  Q_PROPERTY(qreal radius READ radius WRITE setRadius NOTIFY radiusChanged)
  // Shaped progress, 0 … 1.
  Q_PROPERTY(qreal progress READ progress WRITE setProgress NOTIFY progressChanged)

 public:
  static constexpr int kRays = 8;

  explicit SuccessBurstPainter(QQuickItem* parent = nullptr);

  QColor color() const { return _color; }
  qreal radius() const { return _radius; }
  qreal progress() const { return _progress; }
  void setColor(const QColor& color);
  void setRadius(qreal radius);
  void setProgress(qreal progress);

  void paint(QPainter* painter) override;

 signals:
  void colorChanged();
  void radiusChanged();
  void progressChanged();

 private:
  void _paintRing(QPainter& painter, qreal fade) const;
  void _paintRays(QPainter& painter, qreal fade) const;

  QColor _color;
  qreal _radius = 10;
  qreal _progress = 0;
};

}  // namespace tickvale
