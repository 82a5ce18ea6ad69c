#pragma once

#include <QtQml/qqmlregistration.h>
#include <QColor>
#include <QLineF>
#include <QPointF>
#include <QQuickPaintedItem>
#include <QRectF>
#include <QVariantAnimation>

#include <optional>

namespace tickvale {

// Where the update mark's strokes go in a square of a given side.
struct UpdateGlyphGeometry {
  qreal strokeWidth = 0;
  // The circle the ring and the busy arc are drawn on.
  QRectF ring;
  // The busy arc, in degrees as QPainter counts them (counter-clockwise from three o'clock);
  // a span of zero means no arc.
  qreal arcStartDegrees = 0;
  qreal arcSpanDegrees = 0;
  QLineF shaft;
  // The arrow head: left end, tip, right end.
  QPointF headLeft;
  QPointF tip;
  QPointF headRight;

  // spin is the busy turn's position, 0 … 1; progress is a fraction of the whole.
  static UpdateGlyphGeometry of(qreal side, bool filled, bool busy, std::optional<double> progress,
                                qreal spin);
};

// The circular up-arrow of the update flow: a filled badge, or an outlined ring that turns into
// a progress arc while an installation runs, spinning when there is no progress to show.
class UpdateGlyph : public QQuickPaintedItem {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY changed)
  Q_PROPERTY(bool filled READ filled WRITE setFilled NOTIFY changed)
  Q_PROPERTY(bool busy READ busy WRITE setBusy NOTIFY changed)
  // A fraction 0 … 1, or negative for none.
  Q_PROPERTY(qreal progress READ progress WRITE setProgress NOTIFY changed)
  Q_PROPERTY(bool spinning READ spinning NOTIFY changed)

 public:
  static constexpr int kSpinMs = 1'100;

  explicit UpdateGlyph(QQuickItem* parent = nullptr);

  QColor color() const { return _color; }
  void setColor(const QColor& color);
  bool filled() const { return _filled; }
  void setFilled(bool filled);
  bool busy() const { return _busy; }
  void setBusy(bool busy);
  qreal progress() const { return _progress.value_or(-1); }
  void setProgress(qreal progress);
  bool spinning() const { return _busy && !_progress; }

  void paint(QPainter* painter) override;

 signals:
  void changed();

 private:
  void _changed();

  QColor _color = Qt::white;
  bool _filled = false;
  bool _busy = false;
  std::optional<double> _progress;
  qreal _spin = 0;
  QVariantAnimation _spinAnimation;
};

}  // namespace tickvale
