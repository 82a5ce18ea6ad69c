/*
 * Measures the children, places them and reports the height they need in the polish step, so
 * several changes before a frame cost one layout. Changes of a child, the spacing or the width
 * only call polish(); updatePolish() then collects the visible children, gets their rectangles
 * from arrange() and applies them. The geometry itself is static and touches no item.
 */
#include "ui/composer/centred_flow.h"

namespace tickvale {
namespace {

// Centres the items [first, end) of a finished row that is rowWidth wide.
void centreRow(std::vector<QRectF>& rects, std::size_t first, qreal rowWidth, qreal width) {
  // A row wider than the flow keeps its left edge at 0 instead of starting at a negative x.
  const qreal shift = std::max<qreal>(0, (width - rowWidth) / 2);
  for (std::size_t i = first; i < rects.size(); ++i) rects[i].translate(shift, 0);
}

}  // namespace

CentredFlow::CentredFlow(QQuickItem* parent) : QQuickItem(parent) {}

void CentredFlow::setSpacing(qreal spacing) {
  if (qFuzzyCompare(spacing, _spacing)) return;
  _spacing = spacing;
  emit spacingChanged();
  polish();
}

std::vector<QRectF> CentredFlow::arrange(const std::vector<QSizeF>& sizes, qreal width,
                                         qreal spacing) {
  std::vector<QRectF> rects;
  rects.reserve(sizes.size());
  std::size_t rowStart = 0;
  qreal x = 0;
  qreal y = 0;
  qreal rowHeight = 0;
  for (const QSizeF& size : sizes) {
    // The first item of a row is placed without this test, so an oversized item cannot leave an
    // empty row. With width 100, spacing 10 and three items 40 wide, the second ends at 90 and
    // stays; the third would end at 140, so the first row is shifted by 5 and a new one starts.
    if (rects.size() > rowStart && x + spacing + size.width() > width) {
      centreRow(rects, rowStart, x, width);
      rowStart = rects.size();
      y += rowHeight + spacing;
      x = 0;
      rowHeight = 0;
    }
    if (rects.size() > rowStart) x += spacing;
    rects.emplace_back(QPointF(x, y), size);
    x += size.width();
    rowHeight = std::max(rowHeight, size.height());
  }
  // The last row has no following item to close it, so it is centred here; for an empty list this
  // does nothing.
  centreRow(rects, rowStart, x, width);
  return rects;
}

void CentredFlow::itemChange(ItemChange change, const ItemChangeData& value) {
  if (change == ItemChildAddedChange) {
    QQuickItem* child = value.item;
    connect(child, &QQuickItem::implicitWidthChanged, this, &QQuickItem::polish);
    connect(child, &QQuickItem::implicitHeightChanged, this, &QQuickItem::polish);
    connect(child, &QQuickItem::visibleChanged, this, &QQuickItem::polish);
  }
  if (change == ItemChildAddedChange || change == ItemChildRemovedChange) polish();
  QQuickItem::itemChange(change, value);
}

void CentredFlow::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) {
  QQuickItem::geometryChange(newGeometry, oldGeometry);
  // A height change must not polish: updatePolish() sets the implicit height, which can change the
  // height and would schedule another pass.
  if (!qFuzzyCompare(newGeometry.width(), oldGeometry.width())) polish();
}

void CentredFlow::updatePolish() {
  std::vector<QQuickItem*> shown;
  std::vector<QSizeF> sizes;
  for (QQuickItem* child : childItems()) {
    // Sizeless children (a Repeater among them) take no place.
    const bool sizeless = child->implicitWidth() <= 0 && child->implicitHeight() <= 0;
    if (!child->isVisible() || sizeless) continue;
    shown.push_back(child);
    sizes.emplace_back(child->implicitWidth(), child->implicitHeight());
  }
  const std::vector<QRectF> rects = arrange(sizes, width(), _spacing);
  qreal bottom = 0;
  for (std::size_t i = 0; i < shown.size(); ++i) {
    shown[i]->setPosition(rects[i].topLeft());
    shown[i]->setSize(rects[i].size());
    bottom = std::max(bottom, rects[i].bottom());
  }
  setImplicitHeight(bottom);
}

}  // namespace tickvale
