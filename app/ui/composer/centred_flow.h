#pragma once

#include <QtQml/qqmlregistration.h>
#include <QQuickItem>
#include <QRectF>
#include <QSizeF>

#include <vector>

namespace tickvale {

// Lays its visible children with a size out at their implicit sizes in rows that wrap at its width,
// each row centred, and takes the rows' height as its implicit height.
class CentredFlow : public QQuickItem {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(qreal spacing READ spacing WRITE setSpacing NOTIFY spacingChanged)

 public:
  explicit CentredFlow(QQuickItem* parent = nullptr);

  qreal spacing() const { return _spacing; }
  void setSpacing(qreal spacing);

  // Where items of these sizes go: rows wrap before an item that would pass the width (an item
  // wider than the width gets a row of its own), and each row is centred.
  static std::vector<QRectF> arrange(const std::vector<QSizeF>& sizes, qreal width, qreal spacing);

 signals:
  void spacingChanged();

 protected:
  void itemChange(ItemChange change, const ItemChangeData& value) override;
  void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;
  void updatePolish() override;

 private:
  qreal _spacing = 0;
};

}  // namespace tickvale
