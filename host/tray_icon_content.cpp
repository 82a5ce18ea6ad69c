#include "host/tray_icon_content.h"

#include <QFont>
#include <QPainter>
#include <QPixmap>

#include "host/symbol_icon.h"

namespace tickvale {
namespace {

constexpr int kSizes[] = {16, 22, 24, 32, 48, 64};
const QColor kBadgeColour(0xd9, 0x3a, 0x3f);
const QColor kSymbolColour(0xff, 0xff, 0xff);
const QColor kOutlineColour(0x1a, 0x1a, 0x1a, 0xe0);

// Symbolic icons a panel recolours to match itself.
QString symbolicThemeName(const QString& symbol) {
  if (symbol == u"alarm") return QStringLiteral("alarm-symbolic");
  if (symbol == u"bell.badge.fill")
    return QStringLiteral("preferences-system-notifications-symbolic");
  return {};
}

QImage tinted(const QImage& shape, const QColor& colour) {
  QImage image = shape;
  QPainter painter(&image);
  painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
  painter.fillRect(image.rect(), colour);
  return image;
}

// The packaged symbol in the panel's colour where it is known; otherwise in white inside a dark
// outline: the outline carries it on a light panel, the white on a dark one.
void drawSymbol(QPainter& painter, const QString& symbol, int size,
                const std::optional<QColor>& panelForeground) {
  const QImage shape = QIcon(SymbolIcon::packagedPath(symbol))
                           .pixmap(size, size)
                           .toImage()
                           .convertToFormat(QImage::Format_ARGB32_Premultiplied);
  if (panelForeground) {
    painter.drawImage(QPoint(0, 0), tinted(shape, *panelForeground));
    return;
  }
  const QImage outline = tinted(shape, kOutlineColour);
  const int width = qMax(1, size / 16);
  for (int dx = -width; dx <= width; dx += width) {
    for (int dy = -width; dy <= width; dy += width) {
      if (dx != 0 || dy != 0) painter.drawImage(QPoint(dx, dy), outline);
    }
  }
  painter.drawImage(QPoint(0, 0), tinted(shape, kSymbolColour));
}

// The number in a filled rounded badge, white on red so it reads on light and dark panels.
void drawCount(QPainter& painter, const QRectF& area, const QString& text) {
  const qreal height = area.height();
  QFont font = painter.font();
  font.setBold(true);
  font.setPixelSize(qMax(6, qRound(height * (text.size() > 2 ? 0.5 : 0.72))));
  painter.setFont(font);
  const qreal textWidth = painter.fontMetrics().horizontalAdvance(text);
  const qreal width = qMin<qreal>(qMax(height, textWidth + height * 0.35), area.width());
  const QRectF badge(area.right() - width, area.top(), width, height);
  painter.setPen(Qt::NoPen);
  painter.setBrush(kBadgeColour);
  painter.drawRoundedRect(badge, height / 2, height / 2);
  painter.setPen(Qt::white);
  painter.drawText(badge, Qt::AlignCenter, text);
}

QPixmap renderAt(const TrayIconContent& content, int size,
                 const std::optional<QColor>& panelForeground) {
  QPixmap pixmap(size, size);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  if (!content.symbol.isEmpty()) drawSymbol(painter, content.symbol, size, panelForeground);
  if (!content.countText.isEmpty()) {
    // Alone the number fills the icon; beside the symbol it sits in the lower right corner.
    const qreal badgeHeight = content.symbol.isEmpty() ? size * 0.8 : size * 0.6;
    const QRectF area(0, size - badgeHeight - (content.symbol.isEmpty() ? size * 0.1 : 0), size,
                      badgeHeight);
    drawCount(painter, area, content.countText);
  }
  return pixmap;
}

}  // namespace

TrayIconContent TrayIconContent::of(const QString& mode, std::int64_t activeCount,
                                    std::int64_t overdueCount) {
  TrayIconContent content;
  if (mode != u"count") {
    content.symbol =
        overdueCount >= 1 ? QStringLiteral("bell.badge.fill") : QStringLiteral("alarm");
  }
  if (mode != u"bell") content.countText = QString::number(activeCount);
  return content;
}

QIcon TrayIconContent::render() const {
  if (countText.isEmpty()) {
    const QIcon themed = QIcon::fromTheme(symbolicThemeName(symbol));
    if (!themed.isNull()) return themed;
  }
  return renderForX11Tray(std::nullopt);
}

QIcon TrayIconContent::renderForX11Tray(const std::optional<QColor>& panelForeground) const {
  QIcon icon;
  for (int size : kSizes) icon.addPixmap(renderAt(*this, size, panelForeground));
  return icon;
}

}  // namespace tickvale
