#pragma once

#include <QDBusConnection>

#include <cstdint>

#include "host/desktop_id.h"

namespace tickvale {

// The overdue count on the launcher icon (Ubuntu Dock, KDE Plasma task manager), told through
// the com.canonical.Unity.LauncherEntry signal. A count of 0 hides the badge.
class LauncherBadge {
 public:
  static inline const QString kAppUri = QStringLiteral("application://%1.desktop").arg(kDesktopId);
  static inline const QString kObjectPath = QStringLiteral("/org/tickvale/Tickvale/LauncherEntry");

  explicit LauncherBadge(QDBusConnection bus);

  // Sends on every call, unchanged counts too: a dock that restarted has forgotten the badge
  // and only learns it again from the next update.
  void setCount(std::int64_t count);

 private:
  QDBusConnection _bus;
};

}  // namespace tickvale
