#pragma once

#include <QString>

namespace tickvale {

// The one name the desktop knows Tickvale by: the desktop entry is kDesktopId + ".desktop", and
// the D-Bus name the session's Tickvale owns, the AppStream id and the icon's theme name are the
// same, so launchers, notification servers and software centres tie them together.
inline const QString kDesktopId = QStringLiteral("org.tickvale.Tickvale");

}  // namespace tickvale
