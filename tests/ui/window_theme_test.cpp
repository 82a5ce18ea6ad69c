#include <QDBusConnection>
#include <QDBusVariant>

#include <gtest/gtest.h>

#include "ui/theme/system_color_scheme.h"
#include "ui/theme/window_theme.h"
#include "ui_test_support.h"

namespace tickvale::testing {
namespace {

// The desktop portal's settings interface, answering on its own bus connection as the real one
// does: Read wraps the value in one variant more than SettingChanged.
class FakePortal : public QObject {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Settings")

 public:
  explicit FakePortal(uint colorScheme)
      : _colorScheme(colorScheme),
        _bus(QDBusConnection::connectToBus(QDBusConnection::SessionBus, "fake-portal")) {
    _bus.registerObject("/org/freedesktop/portal/desktop", this,
                        QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllSignals);
    _registered = _bus.registerService("org.freedesktop.portal.Desktop");
  }
  ~FakePortal() override {
    _bus.unregisterService("org.freedesktop.portal.Desktop");
    _bus.unregisterObject("/org/freedesktop/portal/desktop");
    QDBusConnection::disconnectFromBus("fake-portal");
  }

  bool registered() const { return _registered; }

  void change(uint colorScheme) {
    _colorScheme = colorScheme;
    emit SettingChanged("org.freedesktop.appearance", "color-scheme",
                        QDBusVariant(QVariant::fromValue(colorScheme)));
  }

 public slots:
  QDBusVariant Read(const QString& group, const QString& key) {
    if (group != "org.freedesktop.appearance" || key != "color-scheme") return {};
    return QDBusVariant(QVariant::fromValue(QDBusVariant(QVariant::fromValue(_colorScheme))));
  }

 signals:
  void SettingChanged(const QString& group, const QString& key, const QDBusVariant& value);

 private:
  uint _colorScheme;
  QDBusConnection _bus;
  bool _registered = false;
};

const TickvalePalette kClassicLight =
    TickvalePalette::forStyle(AppVisualStyle::classic, Brightness::light);
const TickvalePalette kClassicDark =
    TickvalePalette::forStyle(AppVisualStyle::classic, Brightness::dark);
const TickvalePalette kEditorialDark =
    TickvalePalette::forStyle(AppVisualStyle::editorial, Brightness::dark);

class WindowThemeTest : public ::testing::Test {
 protected:
  SteppedAnimationDriver time;
};

TEST_F(WindowThemeTest, FirstChoiceShowsAtOnceAndLaterOnesFadeOver200Ms) {
  SystemColorScheme system(QDBusConnection::sessionBus());
  WindowTheme theme(system);
  theme.select(AppVisualStyle::classic, AppBrightnessMode::light);
  EXPECT_EQ(theme.palette(), kClassicLight);

  theme.select(AppVisualStyle::editorial, AppBrightnessMode::dark);
  time.run(112);
  const TickvalePalette midway = theme.palette();
  EXPECT_NE(midway.background, kClassicLight.background);
  EXPECT_NE(midway.background, kEditorialDark.background);
  EXPECT_EQ(midway.backgroundGradient, kEditorialDark.backgroundGradient);
  EXPECT_EQ(midway.fontFamily, std::nullopt) << "the font switches only halfway";

  time.run(SteppedAnimationDriver::kOneFadeMs - 112);
  EXPECT_EQ(theme.palette(), kEditorialDark);
  EXPECT_EQ(theme.fontFamily(), QStringLiteral("Georgia"));
  EXPECT_TRUE(theme.dark());
}

TEST_F(WindowThemeTest, ChangeDuringAFadeContinuesFromWhatIsOnScreen) {
  SystemColorScheme system(QDBusConnection::sessionBus());
  WindowTheme theme(system);
  theme.select(AppVisualStyle::classic, AppBrightnessMode::light);
  theme.select(AppVisualStyle::classic, AppBrightnessMode::dark);
  time.run(96);
  const QColor onScreen = theme.palette().background;
  theme.select(AppVisualStyle::classic, AppBrightnessMode::light);
  time.run(2 * SteppedAnimationDriver::kFrameMs);
  const QColor next = theme.palette().background;
  EXPECT_GT(next.lightnessF(), onScreen.lightnessF());
  EXPECT_LT(next.lightnessF(), kClassicLight.background.lightnessF()) << "no jump back";
  time.run(SteppedAnimationDriver::kOneFadeMs);
  EXPECT_EQ(theme.palette(), kClassicLight);
}

TEST_F(WindowThemeTest, SystemModeFollowsTheDesktopPortal) {
  if (!QDBusConnection::sessionBus().isConnected()) GTEST_SKIP() << "needs a session bus";
  FakePortal portal(1);
  ASSERT_TRUE(portal.registered());
  SystemColorScheme system(QDBusConnection::sessionBus());
  ASSERT_TRUE(processEventsUntil([&] { return system.prefersDark(); }))
      << "the portal's answer is read";

  WindowTheme theme(system);
  theme.select(AppVisualStyle::classic, AppBrightnessMode::system);
  EXPECT_EQ(theme.palette(), kClassicDark);

  portal.change(2);
  ASSERT_TRUE(processEventsUntil([&] { return !system.prefersDark(); }));
  time.run(SteppedAnimationDriver::kOneFadeMs);
  EXPECT_EQ(theme.palette(), kClassicLight);

  // A forced mode ignores the desktop.
  theme.select(AppVisualStyle::classic, AppBrightnessMode::dark);
  time.run(SteppedAnimationDriver::kOneFadeMs);
  portal.change(2);
  processEventsFor(100);
  time.run(SteppedAnimationDriver::kOneFadeMs);
  EXPECT_EQ(theme.palette(), kClassicDark);
}

}  // namespace
}  // namespace tickvale::testing

#include "window_theme_test.moc"
