#pragma once

#include <QtQml/qqmlregistration.h>
#include <QColor>
#include <QQuickPaintedItem>

class QPainterPath;

namespace tickvale {

// A small stroked icon drawn to fit its square in one colour, so it follows the palette like
// text does.
class LineIcon : public QQuickPaintedItem {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(Glyph glyph READ glyph WRITE setGlyph NOTIFY glyphChanged)
  Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)
  Q_PROPERTY(qreal lineWidth READ lineWidth WRITE setLineWidth NOTIFY lineWidthChanged)

 public:
  enum class Glyph {
    Check,
    Restore,
    Search,
    Close,
    Bin,
    // The bin with its body filled: the trash is open.
    BinFilled,
    Sliders,
    Clock,
    Envelope,
    Palette,
    Sun,
    Moon,
    AutoBrightness,
    Sparkle,
    ArrowUp,
    Expand,
    Collapse,
    NotePencil,
    Calendar,
    CheckCircle,
    CloudOff,
    CloudCheck,
    SyncArrows,
    ChevronLeft,
    ChevronRight,
    Eye,
    EyeOff,
    Shield
  };
  Q_ENUM(Glyph)

  explicit LineIcon(QQuickItem* parent = nullptr);

  Glyph glyph() const { return _glyph; }
  QColor color() const { return _color; }
  qreal lineWidth() const { return _lineWidth; }
  void setGlyph(Glyph glyph);
  void setColor(const QColor& color);
  void setLineWidth(qreal width);

  void paint(QPainter* painter) override;

  // The glyph's strokes in a 1 × 1 square.
  static QPainterPath pathOf(Glyph glyph);
  // What the glyph fills in its colour, in the same square; empty for an outline glyph.
  static QPainterPath fillOf(Glyph glyph);

 signals:
  void glyphChanged();
  void colorChanged();
  void lineWidthChanged();

 private:
  Glyph _glyph = Glyph::Check;
  QColor _color = Qt::white;
  qreal _lineWidth = 1.8;
};

}  // namespace tickvale
