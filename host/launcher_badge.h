#pragma once

#include <QDBusConnection>

#include <cstdint>
#include <optional>

namespace tickvale {

// The overdue count on the launcher icon (Ubuntu Dock, KDE Plasma task manager), told through
// the com.canonical.Unity.LauncherEntry signal. A count of 0 hides the badge.
class LauncherBadge {
 public:
  static inline const QString kAppUri = QStringLiteral("application://tickvale.desktop");
  static inline const QString kObjectPath = QStringLiteral("/org/tickvale/Tickvale/LauncherEntry");

  explicit LauncherBadge(QDBusConnection bus);

  // Sends only when the count differs from the last one sent; the first call always sends, so a
  // badge left by an earlier run is cleared.
  void setCount(std::int64_t count);

 private:
  QDBusConnection _bus;
  std::optional<std::int64_t> _sentCount;
};

}  // namespace tickvale
