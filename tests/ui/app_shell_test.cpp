#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>

#include "staged_window.h"
#include "ui/qml_warning_count.h"
#include "ui/theme/tickvale_palette.h"
#include "ui_test_support.h"

namespace tickvale::testing {
namespace {

// How far apart two colours are, channel by channel.
int distance(const QColor& a, const QColor& b) {
  return std::max({std::abs(a.red() - b.red()), std::abs(a.green() - b.green()),
                   std::abs(a.blue() - b.blue())});
}

TEST(AppShellTest, StyleChangeReachesTheWindowWithinOneFade) {
  SteppedAnimationDriver time;
  StagedWindow window({.settings = {.brightnessMode = AppBrightnessMode::light,
                                    .visualStyle = AppVisualStyle::classic}});
  ASSERT_TRUE(window.errors().isEmpty()) << window.errors().first().toString().toStdString();
  ASSERT_TRUE(window.showAndWait());
  const QPoint corner(1, 1);
  const TickvalePalette before =
      TickvalePalette::forStyle(AppVisualStyle::classic, Brightness::light);
  const TickvalePalette after =
      TickvalePalette::forStyle(AppVisualStyle::cyberMono, Brightness::dark);
  EXPECT_LE(distance(window.grab().pixelColor(corner), before.backgroundGradient.from), 2);

  TickvaleAppState& controller = *window.app().state();
  controller._updateSettings(controller.settings().copyWith(
      {.brightnessMode = AppBrightnessMode::dark, .visualStyle = AppVisualStyle::cyberMono}));
  time.run(SteppedAnimationDriver::kOneFadeMs);
  EXPECT_LE(distance(window.grab().pixelColor(corner), after.backgroundGradient.from), 2);
  EXPECT_EQ(window.app().theme().palette(), after);
}

TEST(AppShellTest, TitleStripAndLogoAreDrawn) {
  SteppedAnimationDriver time;
  StagedWindow window({});
  ASSERT_TRUE(window.showAndWait());
  time.run(700);
  const QImage image = window.grab();
  // The title's letters darken the strip's middle; the logo's indigo fills the toolbar's left.
  int inkInTitle = 0;
  for (int x = 150; x < 230; ++x) {
    for (int y = 6; y < 22; ++y) inkInTitle += image.pixelColor(x, y).lightness() < 128;
  }
  EXPECT_GT(inkInTitle, 20);
  const QColor logo = image.pixelColor(30, 698);
  EXPECT_GT(logo.blue(), logo.red() + 40) << logo.name().toStdString();
}

// The card of the reminder on screen, found by its role value.
QQuickItem* cardOf(QQuickItem* root, qint64 id) {
  for (QQuickItem* child : root->childItems()) {
    if (child->property("reminderId").toLongLong() == id && child->property("cardKind").isValid()) {
      return child;
    }
    if (QQuickItem* found = cardOf(child, id)) return found;
  }
  return nullptr;
}

QQuickItem* completionCircleOf(QQuickItem* card) {
  for (QQuickItem* child : card->childItems()) {
    if (child->property("completing").isValid() && child->property("inTrash").isValid()) {
      return child;
    }
    if (QQuickItem* found = completionCircleOf(child)) return found;
  }
  return nullptr;
}

TEST(AppShellTest, ClickingACardsCircleCompletesItInTheStore) {
  StagedWindow window({});
  ASSERT_TRUE(window.showAndWait());
  window.view().requestActivate();
  TickvaleAppState& controller = *window.app().state();
  const qint64 id = controller.activeReminders().at(1).id;
  QQuickItem* card = nullptr;
  ASSERT_TRUE(processEventsUntil([&] { return (card = cardOf(window.view().rootObject(), id)); }));
  QQuickItem* circle = completionCircleOf(card);
  ASSERT_NE(circle, nullptr);
  const QPoint centre =
      circle->mapToScene(QPointF(circle->width() / 2, circle->height() / 2)).toPoint();
  QTest::mouseClick(&window.view(), Qt::LeftButton, {}, centre);
  EXPECT_EQ(card->property("exitKind").toString(), QStringLiteral("complete"));
  ASSERT_TRUE(processEventsUntil([&] {
    const auto& done = controller.completedReminders();
    return std::any_of(done.begin(), done.end(), [id](const Reminder& r) { return r.id == id; });
  }));
  EXPECT_TRUE(processEventsUntil([&] { return !cardOf(window.view().rootObject(), id); }))
      << "the card has left the active section";
}

TEST(AppShellTest, TheStyleMenuStoresTheChosenStyle) {
  StagedWindow window({.settings = {.visualStyle = AppVisualStyle::classic}});
  ASSERT_TRUE(window.showAndWait());
  window.view().requestActivate();
  QQuickItem* root = window.view().rootObject();
  auto* button = root->findChild<QQuickItem*>(QStringLiteral("styleMenuButton"));
  ASSERT_NE(button, nullptr);
  QTest::mouseClick(&window.view(), Qt::LeftButton, {},
                    button->mapToScene(QPointF(16, 16)).toPoint());
  QQuickItem* editorial = nullptr;
  ASSERT_TRUE(processEventsUntil([&] {
    editorial =
        window.view().contentItem()->findChild<QQuickItem*>(QStringLiteral("styleEntry-editorial"));
    return editorial && editorial->isVisible() && editorial->height() > 0;
  }));
  processEventsFor(300);
  if (qEnvironmentVariableIsSet("TICKVALE_TEST_PICTURES")) {
    window.grab().save(qEnvironmentVariable("TICKVALE_TEST_PICTURES") + "/style-menu.png");
  }
  QTest::mouseClick(
      &window.view(), Qt::LeftButton, {},
      editorial->mapToScene(QPointF(editorial->width() / 2, editorial->height() / 2)).toPoint());
  EXPECT_TRUE(processEventsUntil(
      [&] { return window.app().state()->settings().visualStyle == AppVisualStyle::editorial; }));
}

TEST(ControlsGalleryTest, EveryThemedControlAndEffectLoadsWithoutAWarning) {
  for (const AppBrightnessMode mode : {AppBrightnessMode::light, AppBrightnessMode::dark}) {
    QmlWarningCount warnings;
    SteppedAnimationDriver time;
    StagedWindow window(
        {.settings = {.brightnessMode = mode, .visualStyle = AppVisualStyle::editorial},
         .page = StageOptions::Page::controlsGallery});
    ASSERT_TRUE(window.errors().isEmpty()) << window.errors().first().toString().toStdString();
    ASSERT_TRUE(window.showAndWait());
    time.run(1000);
    EXPECT_EQ(warnings.count(), 0);
  }
}

}  // namespace
}  // namespace tickvale::testing
