/*
 * Broadcasts the count as a D-Bus signal, without waiting for an answer or keeping the number.
 */
#include "host/launcher_badge.h"

#include <QDBusMessage>

namespace tickvale {

LauncherBadge::LauncherBadge(QDBusConnection bus) : _bus(std::move(bus)) {}

void LauncherBadge::setCount(std::int64_t count) {
  // A negative count goes out as 0 with count-visible false; 3 goes out as 3 and true.
  const std::int64_t shown = std::max<std::int64_t>(count, 0);
  QDBusMessage signal = QDBusMessage::createSignal(
      kObjectPath, QStringLiteral("com.canonical.Unity.LauncherEntry"), QStringLiteral("Update"));
  signal << kAppUri
         << QVariantMap{{QStringLiteral("count"), QVariant::fromValue<qint64>(shown)},
                        {QStringLiteral("count-visible"), shown > 0}};
  _bus.send(signal);
}

}  // namespace tickvale
