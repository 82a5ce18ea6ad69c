/*
 * Checks how the factor for animation durations is settled from two sources: the desktop portal on
 * the session bus and KDE's settings file. The file tests build a DesktopMotion for each content
 * and read the factor at once; the portal test keeps one alive, changes settings through
 * FakePortal and lets the event loop deliver them.
 */
#include <QDBusConnection>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "fake_portal.h"
#include "ui/effects/desktop_motion.h"
#include "ui_test_support.h"

namespace tickvale::testing {
namespace {

const QString kGnome = QStringLiteral("org.gnome.desktop.interface");
const QString kGnomeKey = QStringLiteral("enable-animations");
const QString kKde = QStringLiteral("org.kde.kdeglobals.KDE");
const QString kKdeKey = QStringLiteral("AnimationDurationFactor");

// The file is closed when this returns, so its content is on disk before anyone reads the path. It
// lives only as long as the directory.
QString kdeGlobalsWith(const QTemporaryDir& dir, const QByteArray& factor) {
  const QString path = dir.filePath(QStringLiteral("kdeglobals"));
  QFile file(path);
  EXPECT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("[General]\nColorScheme=BreezeDark\n\n[KDE]\nAnimationDurationFactor=" + factor +
             "\nSingleClick=false\n");
  return path;
}

TEST(DesktopMotionTest, KdesFileDecidesWhereNoPortalAnswers) {
  const QTemporaryDir dir;
  EXPECT_EQ(
      DesktopMotion(QDBusConnection::sessionBus(), kdeGlobalsWith(dir, "0.5")).durationFactor(),
      0.5);
  EXPECT_EQ(DesktopMotion(QDBusConnection::sessionBus(), kdeGlobalsWith(dir, "0")).durationFactor(),
            0);
  EXPECT_EQ(
      DesktopMotion(QDBusConnection::sessionBus(), kdeGlobalsWith(dir, "-3")).durationFactor(), 1)
      << "a negative factor is not a setting";
  // A missing file gives 1, the same as a factor that is refused.
  EXPECT_EQ(DesktopMotion(QDBusConnection::sessionBus(), dir.filePath(QStringLiteral("none")))
                .durationFactor(),
            1);
}

TEST(DesktopMotionTest, FollowsThePortalAsTheDesktopChanges) {
  if (!QDBusConnection::sessionBus().isConnected()) GTEST_SKIP() << "needs a session bus";
  const QTemporaryDir dir;
  // The portal is registered before the DesktopMotion exists, so its first questions find an
  // answer. It holds no KDE factor, which leaves that to the file.
  FakePortal portal({{kGnome + u' ' + kGnomeKey, false}});
  ASSERT_TRUE(portal.registered());
  DesktopMotion motion(QDBusConnection::sessionBus(), kdeGlobalsWith(dir, "0.5"));
  ASSERT_TRUE(processEventsUntil([&] { return motion.durationFactor() == 0; }))
      << "GNOME's animations switched off";

  portal.change(kGnome, kGnomeKey, true);
  ASSERT_TRUE(processEventsUntil([&] { return motion.durationFactor() == 0.5; }))
      << "back on: KDE's factor, from its file, applies";
  portal.change(kKde, kKdeKey, 2.0);
  ASSERT_TRUE(processEventsUntil([&] { return motion.durationFactor() == 2; }));
  portal.change(kKde, kKdeKey, QStringLiteral("fast"));
  portal.change(kGnome, kGnomeKey, QStringLiteral("no"));
  // Nothing should change, so there is no condition to wait for; a fixed time lets both signals
  // arrive.
  processEventsFor(100);
  EXPECT_EQ(motion.durationFactor(), 2) << "values of the wrong kind change nothing";
}

}  // namespace
}  // namespace tickvale::testing
