#pragma once

#include <QtQml/qqmlregistration.h>
#include <QColor>
#include <QQuickPaintedItem>

namespace tickvale {

// A small stroked mark drawn to fit its square: a check mark, or the restore arrow (an open
// circle turning back on itself) of cards in the trash.
class CircleGlyph : public QQuickPaintedItem {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(Glyph glyph READ glyph WRITE setGlyph NOTIFY glyphChanged)
  Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)
  Q_PROPERTY(qreal lineWidth READ lineWidth WRITE setLineWidth NOTIFY lineWidthChanged)

 public:
  enum class Glyph { Check, Restore };
  Q_ENUM(Glyph)

  explicit CircleGlyph(QQuickItem* parent = nullptr);

  Glyph glyph() const { return _glyph; }
  QColor color() const { return _color; }
  qreal lineWidth() const { return _lineWidth; }
  void setGlyph(Glyph glyph);
  void setColor(const QColor& color);
  void setLineWidth(qreal width);

  void paint(QPainter* painter) override;

 signals:
  void glyphChanged();
  void colorChanged();
  void lineWidthChanged();

 private:
  void _paintCheck(QPainter& painter, qreal side) const;
  void _paintRestore(QPainter& painter, qreal side) const;

  Glyph _glyph = Glyph::Check;
  QColor _color = Qt::white;
  qreal _lineWidth = 1.8;
};

}  // namespace tickvale
