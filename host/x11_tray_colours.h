#pragma once

#include <QColor>

#include <optional>

namespace tickvale {

// The colour the X11 tray asks its icons to draw in, from its manager's
// _NET_SYSTEM_TRAY_COLORS (what GTK and Xfce panels set for their theme); none where no tray
// runs or it names no colour.
std::optional<QColor> x11TrayForeground();

}  // namespace tickvale
