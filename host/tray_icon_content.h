#pragma once

#include <QColor>
#include <QIcon>
#include <QString>

#include <cstdint>
#include <optional>

namespace tickvale {

// What the tray icon shows: a symbol, a number, or the symbol with the number on it. A tray icon
// is an image only, so the number is drawn into it.
struct TrayIconContent {
  QString symbol;     // empty: no symbol
  QString countText;  // empty: no number

  // mode is the "menuBarDisplay" label: "bell" shows the symbol, "count" the number of active
  // reminders (also 0), anything else both. The symbol is "bell.badge.fill" while something
  // is overdue, else "alarm".
  static TrayIconContent of(const QString& mode, std::int64_t activeCount,
                            std::int64_t overdueCount);

  // A symbol alone goes by its icon-theme name where the theme has it, so the panel draws it in
  // its own colours; anything else is drawn here, in a form that reads on light and dark panels.
  QIcon render() const;
  // Always drawn here, for a tray that shows the image as it is given: the symbol in the
  // panel's own colour where the panel names one.
  QIcon renderForX11Tray(const std::optional<QColor>& panelForeground) const;

  bool operator==(const TrayIconContent&) const = default;
};

}  // namespace tickvale
