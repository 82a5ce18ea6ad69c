/*
 * Listens on a second session bus connection, as a dock would, to the updates LauncherBadge sends.
 * DockListener keeps them in order of arrival, and the tests run the event loop before reading
 * them, since nothing is received without it.
 */
#include <QDBusConnection>
#include <QDBusMessage>
#include <QObject>

#include <gtest/gtest.h>

#include "host/launcher_badge.h"
#include "host_test_support.h"

namespace tickvale {
namespace {

// Records the launcher-entry updates a dock would receive.
class DockListener : public QObject {
  Q_OBJECT

 public:
  DockListener() : _bus(QDBusConnection::connectToBus(QDBusConnection::SessionBus, kName)) {
    // The empty service and path match any sender and object, so only the interface and signal
    // name count.
    _bus.connect(QString(), QString(), QStringLiteral("com.canonical.Unity.LauncherEntry"),
                 QStringLiteral("Update"), this, SLOT(onUpdate(QString, QVariantMap)));
  }
  // Frees the name, so the next listener opens a new connection instead of getting this one back.
  ~DockListener() override { QDBusConnection::disconnectFromBus(kName); }

  std::vector<std::pair<QString, QVariantMap>> updates;

 private slots:
  void onUpdate(const QString& appUri, const QVariantMap& properties) {
    updates.emplace_back(appUri, properties);
  }

 private:
  static inline const QString kName = QStringLiteral("dock-listener");
  QDBusConnection _bus;
};

TEST(LauncherBadge, ShowsTheOverdueCountAndClearsItAtZero) {
  DockListener dock;
  testing::settle();
  LauncherBadge badge(QDBusConnection::sessionBus());
  badge.setCount(2);
  badge.setCount(0);
  ASSERT_TRUE(testing::waitUntil([&] { return dock.updates.size() >= 2; }));
  EXPECT_EQ(dock.updates[0].first, QStringLiteral("application://org.tickvale.Tickvale.desktop"));
  EXPECT_EQ(dock.updates[0].second.value("count").toLongLong(), 2);
  EXPECT_TRUE(dock.updates[0].second.value("count-visible").toBool());
  EXPECT_FALSE(dock.updates[1].second.value("count-visible").toBool());
}

TEST(LauncherBadge, ADockThatStartsLaterLearnsAnUnchangedCount) {
  LauncherBadge badge(QDBusConnection::sessionBus());
  badge.setCount(3);
  // The first update goes out while no dock is listening.
  testing::settle();
  DockListener restartedDock;
  testing::settle();
  // A badge that skipped equal counts would send nothing here, and the wait below would time out.
  badge.setCount(3);
  ASSERT_TRUE(testing::waitUntil([&] { return !restartedDock.updates.empty(); }));
  EXPECT_EQ(restartedDock.updates[0].second.value("count").toLongLong(), 3);
}

}  // namespace
}  // namespace tickvale

#include "launcher_badge_test.moc"
