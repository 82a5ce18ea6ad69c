/*
 * Checks how the window's palette follows the chosen style and brightness, with a stepped
 * animation clock so that a fade can be stopped at a known moment. A theme takes its colour scheme
 * source by reference, so the source is built first and outlives it. The first selection applies
 * at once, while later ones need the clock to run for a full fade before the end palette can be
 * compared. In system mode, a fake desktop portal on the session bus supplies the preference.
 */
#include <QDBusConnection>

#include <gtest/gtest.h>

#include "fake_portal.h"
#include "ui/theme/system_color_scheme.h"
#include "ui/theme/window_theme.h"
#include "ui_test_support.h"

namespace tickvale::testing {
namespace {

const TickvalePalette kClassicLight =
    TickvalePalette::forStyle(AppVisualStyle::classic, Brightness::light);
const TickvalePalette kClassicDark =
    TickvalePalette::forStyle(AppVisualStyle::classic, Brightness::dark);
const TickvalePalette kEditorialDark =
    TickvalePalette::forStyle(AppVisualStyle::editorial, Brightness::dark);

class WindowThemeTest : public ::testing::Test {
 protected:
  // As a fixture member, the clock exists before a test builds its theme and goes away after it.
  SteppedAnimationDriver time;
};

TEST_F(WindowThemeTest, FirstChoiceShowsAtOnceAndLaterOnesFadeOver200Ms) {
  SystemColorScheme system(QDBusConnection::sessionBus());
  WindowTheme theme(system);
  theme.select(AppVisualStyle::classic, AppBrightnessMode::light);
  EXPECT_EQ(theme.palette(), kClassicLight);

  theme.select(AppVisualStyle::editorial, AppBrightnessMode::dark);
  // Stops 112 ms into the fade, when the background is between both palettes but the gradient is
  // already the target's.
  time.run(112);
  const TickvalePalette midway = theme.palette();
  EXPECT_NE(midway.background, kClassicLight.background);
  EXPECT_NE(midway.background, kEditorialDark.background);
  EXPECT_EQ(midway.backgroundGradient, kEditorialDark.backgroundGradient);
  EXPECT_EQ(midway.fontFamily, std::nullopt) << "the font switches only halfway";

  // Runs just the rest of the fade, 112 ms less than the whole, so the end palette must be reached
  // exactly on time.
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
  // Two frames are enough for the new fade to show a change but far too few to finish it. The
  // background must therefore lie strictly between the colour it was interrupted at and the light
  // target.
  time.run(2 * SteppedAnimationDriver::kFrameMs);
  const QColor next = theme.palette().background;
  EXPECT_GT(next.lightnessF(), onScreen.lightnessF());
  EXPECT_LT(next.lightnessF(), kClassicLight.background.lightnessF()) << "no jump back";
  time.run(SteppedAnimationDriver::kOneFadeMs);
  EXPECT_EQ(theme.palette(), kClassicLight);
}

TEST_F(WindowThemeTest, SystemModeFollowsTheDesktopPortal) {
  // Without a session bus the fake portal could not be reached, so the test is skipped rather than
  // failed.
  if (!QDBusConnection::sessionBus().isConnected()) GTEST_SKIP() << "needs a session bus";
  const QString appearance = QStringLiteral("org.freedesktop.appearance");
  const QString colorScheme = QStringLiteral("color-scheme");
  // The key is the namespace and the setting's name with a space between. The value 1 stands for a
  // dark preference and 2 for a light one, as the checks on prefersDark() below show.
  FakePortal portal({{appearance + u' ' + colorScheme, QVariant::fromValue(1u)}});
  ASSERT_TRUE(portal.registered());
  SystemColorScheme system(QDBusConnection::sessionBus());
  ASSERT_TRUE(processEventsUntil([&] { return system.prefersDark(); }))
      << "the portal's answer is read";

  WindowTheme theme(system);
  theme.select(AppVisualStyle::classic, AppBrightnessMode::system);
  // No time has to pass here, since this is the theme's first selection. The change that follows
  // does fade, and is compared only after a full run.
  EXPECT_EQ(theme.palette(), kClassicDark);

  portal.change(appearance, colorScheme, QVariant::fromValue(2u));
  ASSERT_TRUE(processEventsUntil([&] { return !system.prefersDark(); }));
  time.run(SteppedAnimationDriver::kOneFadeMs);
  EXPECT_EQ(theme.palette(), kClassicLight);

  // A forced mode ignores the desktop.
  theme.select(AppVisualStyle::classic, AppBrightnessMode::dark);
  time.run(SteppedAnimationDriver::kOneFadeMs);
  portal.change(appearance, colorScheme, QVariant::fromValue(2u));
  // Nothing is expected to change, so there is no condition to wait for. A fixed wait, then a full
  // fade, gives an unwanted reaction time to show.
  processEventsFor(100);
  time.run(SteppedAnimationDriver::kOneFadeMs);
  EXPECT_EQ(theme.palette(), kClassicDark);
}

}  // namespace
}  // namespace tickvale::testing
