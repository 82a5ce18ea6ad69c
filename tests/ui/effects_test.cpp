/*
 * Tests the motion effects at three levels: plain functions and look objects, a painter drawing
 * into an image, and QML items in a scene. In the scene tests a stepped driver supplies the
 * animation time, so a test loads an item, runs a number of milliseconds and reads its properties
 * at a known point of the animation. Pointer hover is the exception and arrives through the event
 * loop. Tests that send pointer events or grab the picture show the scene first.
 */
#include <QPainter>
#include <QTest>

#include <gtest/gtest.h>

#include "ui/effects/completion_circle_look.h"
#include "ui/effects/motion.h"
#include "ui/effects/success_burst_painter.h"
#include "ui_test_support.h"

namespace tickvale::testing {
namespace {

// A pixel counts as soon as it has any opacity, so even faint antialiased edges are included.
int paintedPixels(const QImage& image) {
  int count = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) count += qAlpha(image.pixel(x, y)) > 0;
  }
  return count;
}

// Paints one moment of the burst with no window or scene. The image has to be filled first,
// because a new QImage holds undefined pixels and those would be counted.
QImage paintBurst(qreal progress) {
  SuccessBurstPainter painter;
  painter.setSize({60, 60});
  painter.setRadius(10);
  painter.setColor(Qt::green);
  painter.setProgress(progress);
  QImage image(60, 60, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter target(&image);
  painter.paint(&target);
  return image;
}

// A property the object does not have gives an invalid variant, which reads as 0.
qreal realProperty(const QObject* object, const char* name) {
  return object->property(name).toReal();
}

class EffectsTest : public ::testing::Test {
 protected:
  // Declared before the scene, so the driver exists before any animation starts and is still there
  // when the scene is destroyed.
  SteppedAnimationDriver time;
  QmlScene scene;
};

TEST(ModuleTypes, CppTypesOfTheModuleAreCreatableFromQmlThoughLinkedStatically) {
  QmlScene scene;
  QQuickItem* root = scene.load("SuccessBurstPainter { radius: 7 }");
  ASSERT_NE(root, nullptr);
  // Loading shows that the type is known to QML by name; the cast shows that it is the C++ class
  // itself.
  EXPECT_NE(qobject_cast<SuccessBurstPainter*>(root), nullptr);
  EXPECT_EQ(root->property("radius").toReal(), 7);
}

TEST(SuccessBurstPainterTest, PaintsNothingBeforeItsFirstTickOrFromItsEndOn) {
  EXPECT_EQ(paintedPixels(paintBurst(0)), 0);
  EXPECT_EQ(paintedPixels(paintBurst(1)), 0);
  // Progress beyond 1 counts as ended, just like 1 itself.
  EXPECT_EQ(paintedPixels(paintBurst(1.2)), 0);
  EXPECT_GT(paintedPixels(paintBurst(0.3)), 50);
}

TEST(SuccessBurstPainterTest, RaysReachFurtherAsTheBurstGrows) {
  // The topmost painted row: the first ray points straight up.
  auto top = [](const QImage& image) {
    for (int y = 0; y < image.height(); ++y) {
      for (int x = 0; x < image.width(); ++x) {
        if (qAlpha(image.pixel(x, y)) > 0) return y;
      }
    }
    // With nothing painted the result is the image height, larger than any real row, so an empty
    // later burst cannot pass as reaching further.
    return image.height();
  };
  EXPECT_LT(top(paintBurst(0.8)), top(paintBurst(0.2)));
}

TEST_F(EffectsTest, BurstInTheWindowStartsUnpaintedAndEndsUnpainted) {
  QQuickItem* root = scene.load("SuccessBurst { color: 'green'; size: 20 }");
  ASSERT_TRUE(root && scene.show());
  auto* painter = root->findChild<SuccessBurstPainter*>();
  ASSERT_NE(painter, nullptr);
  // The painter paints nothing at 0, so no stray frame appears between showing the item and its
  // first tick.
  EXPECT_EQ(painter->progress(), 0);
  time.run(300);
  EXPECT_GT(painter->progress(), 0);
  EXPECT_LT(painter->progress(), 1);
  // Makes 700 ms in all, by which time the burst has reached its end.
  time.run(400);
  EXPECT_EQ(painter->progress(), 1);
}

TEST_F(EffectsTest, FreshCardOnlyPopsAndOrdinaryCardOnlyRises) {
  QQuickItem* root = scene.load(R"(
    Column {
      CardEntrance { objectName: "fresh"; fresh: true; width: 100; height: 50 }
      CardEntrance { objectName: "ordinary"; width: 100; height: 50 }
    })");
  ASSERT_TRUE(root);
  const QQuickItem* fresh = scene.find("fresh");
  const QQuickItem* ordinary = scene.find("ordinary");
  ASSERT_TRUE(fresh && ordinary);
  // The overshoot lies somewhere between two end values, so the largest pop is collected over the
  // frames instead of being read at one chosen moment.
  qreal freshLargestPop = 0;
  for (int step = 0; step < 30; ++step) {
    EXPECT_EQ(realProperty(fresh, "fade"), 1);
    EXPECT_EQ(realProperty(fresh, "rise"), 1) << "a fresh card never slides";
    EXPECT_EQ(realProperty(ordinary, "pop"), 1) << "an ordinary card never pops";
    freshLargestPop = std::max(freshLargestPop, realProperty(fresh, "pop"));
    time.run(SteppedAnimationDriver::kFrameMs);
  }
  EXPECT_GT(freshLargestPop, 1) << "the pop overshoots a little";
  EXPECT_EQ(realProperty(fresh, "pop"), 1);
  EXPECT_EQ(realProperty(ordinary, "fade"), 1);
  EXPECT_EQ(realProperty(ordinary, "rise"), 1);
}

TEST_F(EffectsTest, GlowRestartsOnlyForANewColour) {
  QQuickItem* glow = scene.load("GlowPulse { width: 100; height: 40; radius: 12 }");
  ASSERT_TRUE(glow);
  glow->setProperty("color", QColor(Qt::green));
  // 750 ms is half of a run, which makes a whole run 1500 ms; the 2000 ms further down therefore
  // outlast it.
  time.run(750);
  const qreal halfway = realProperty(glow, "runProgress");
  EXPECT_NEAR(halfway, 0.5, 0.05);
  EXPECT_GT(realProperty(glow, "intensity"), 0.3);

  // Assigning an equal colour must not count as a change, or a binding that is evaluated again
  // would restart the glow.
  glow->setProperty("color", QColor(Qt::green));
  time.run(100);
  EXPECT_GT(realProperty(glow, "runProgress"), halfway) << "the same colour does not restart";

  glow->setProperty("color", QColor(Qt::red));
  EXPECT_EQ(realProperty(glow, "runProgress"), 0) << "a new colour starts a new run";
  time.run(2000);
  EXPECT_EQ(realProperty(glow, "intensity"), 0) << "without hold the glow fades out";
}

TEST_F(EffectsTest, HeldGlowStaysLit) {
  QQuickItem* glow = scene.load("GlowPulse { width: 100; height: 40; hold: true; color: 'red' }");
  ASSERT_TRUE(glow);
  // Longer than the whole run, so this reads the resting state: with hold it stays at full
  // intensity, where an ordinary glow is back at 0.
  time.run(2000);
  EXPECT_EQ(realProperty(glow, "intensity"), 1);
}

TEST_F(EffectsTest, ExitClearedBeforeItsDelayNeverMoves) {
  QQuickItem* exit = scene.load(R"(
    CardExit { width: 200; Rectangle { width: 200; height: 60 } })");
  ASSERT_TRUE(exit);
  exit->setProperty("kind", QStringLiteral("complete"));
  time.run(400);  // complete waits 520 ms
  // An empty kind cancels the exit while it is still waiting, 120 ms before it would have started.
  exit->setProperty("kind", QString());
  // Every frame is checked, not just the last, so that a short move and return would be noticed
  // too.
  for (int step = 0; step < 60; ++step) {
    time.run(SteppedAnimationDriver::kFrameMs);
    ASSERT_EQ(realProperty(exit, "progress"), 0);
  }
  EXPECT_EQ(exit->implicitHeight(), 60);
}

TEST_F(EffectsTest, ExitPlaysAfterItsDelayAndCollapsesTheCard) {
  QQuickItem* exit = scene.load(R"(
    CardExit { width: 200; kind: "delete"; Rectangle { width: 200; height: 60 } })");
  ASSERT_TRUE(exit);
  time.run(370);
  EXPECT_EQ(realProperty(exit, "progress"), 0) << "delete waits 380 ms";
  // At 550 ms the exit is 170 ms past its delay and under way; the next 200 ms bring it to its
  // end. The height shrinks along with it from the content's 60 to 0, so that cards below can
  // close the gap.
  time.run(180);
  EXPECT_GT(realProperty(exit, "progress"), 0);
  EXPECT_LT(exit->implicitHeight(), 60);
  time.run(200);
  EXPECT_EQ(realProperty(exit, "progress"), 1);
  EXPECT_EQ(exit->implicitHeight(), 0);
}

TEST_F(EffectsTest, PressableGivesUnderThePointerAndSpringsBack) {
  QQuickItem* pressable = scene.load(R"(
    Pressable { pressedScale: 0.88; width: 40; height: 40; Rectangle { width: 40; height: 40 } })");
  ASSERT_TRUE(pressable && scene.show());
  // The scale is set on this inner item, so it is read there and not on the Pressable.
  QQuickItem* holder = pressable->childItems().first();
  const QPoint centre(20, 20);
  QTest::mousePress(&scene.view(), Qt::LeftButton, {}, centre);
  time.run(120);
  EXPECT_NEAR(holder->scale(), 0.88, 1e-6);
  QTest::mouseRelease(&scene.view(), Qt::LeftButton, {}, centre);
  // The bounce is over by the time the loop ends, so the largest scale is kept along the way.
  qreal largest = 0;
  for (int step = 0; step < 20; ++step) {
    time.run(SteppedAnimationDriver::kFrameMs);
    largest = std::max(largest, holder->scale());
  }
  EXPECT_GT(largest, 1) << "the release bounces a little past full size";
  EXPECT_NEAR(holder->scale(), 1, 1e-6);
}

TEST_F(EffectsTest, CompletionCircleAnswersHoverAndClickAndBurstsWhileCompleting) {
  QQuickItem* circle = scene.load(R"(
    CompletionCircle {
      property int clicks: 0
      name: "Mark done"
      x: 10; y: 10
      onClicked: clicks += 1
    })",
                                  {{"palette", QVariant::fromValue(TickvalePalette::forStyle(
                                                   AppVisualStyle::classic, Brightness::light))}});
  ASSERT_TRUE(circle && scene.show());
  // Qt drops a move to where the pointer already is, so it comes from outside the circle.
  QTest::mouseMove(&scene.view(), QPoint(1, 1));
  QTest::mouseMove(&scene.view(), QPoint(20, 20));
  // Hover needs real event handling, so this waits on the event loop and not on the stepped time.
  ASSERT_TRUE(processEventsUntil([&] { return circle->property("hovered").toBool(); }));
  QTest::mouseClick(&scene.view(), Qt::LeftButton, {}, QPoint(20, 20));
  EXPECT_EQ(circle->property("clicks").toInt(), 1);

  // Completing bursts behind it; the burst goes with the state.
  circle->setProperty("completing", true);
  EXPECT_NE(circle->findChild<SuccessBurstPainter*>(), nullptr);
  circle->setProperty("completing", false);
  // The burst is removed by a deferred deletion, which would otherwise wait for the event loop;
  // sending it here makes the result visible at once.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(circle->findChild<SuccessBurstPainter*>(), nullptr);
}

TEST(MotionTest, GlowIntensityRisesThenHoldsOrFades) {
  struct Case {
    qreal progress;
    bool hold;
    qreal intensity;
  };
  // The rise takes the first 0.15 of the run, so 0.075 is halfway through it and gives the eased
  // value of 0.5. The rest is the fade: 0.575 lies halfway between 0.15 and 1, as 0.425 / 0.85 =
  // 0.5, and leaves half the intensity. With hold the value stays at 1 from 0.15 on.
  const Case cases[] = {{0, false, 0},    {0.075, false, Motion::easeOut().valueForProgress(0.5)},
                        {0.15, false, 1}, {0.15, true, 1},
                        {0.575, true, 1}, {0.575, false, 0.5},
                        {1, false, 0},    {1, true, 1}};
  for (const Case& c : cases) {
    EXPECT_NEAR(Motion::glowIntensity(c.progress, c.hold), c.intensity, 1e-3)
        << "progress " << c.progress << " hold " << c.hold;
  }
}

TEST(MotionTest, ExitKindsWaitAndMoveAsTheirKindSays) {
  EXPECT_EQ(Motion::exitDelay("complete"), 520);
  EXPECT_EQ(Motion::exitDelay("delete"), 380);
  EXPECT_EQ(Motion::exitDelay("remove"), 0);
  // The sign gives the direction: a completed card moves the opposite way from a deleted or
  // removed one.
  EXPECT_EQ(Motion::exitShift("complete"), 0.08);
  EXPECT_EQ(Motion::exitShift("delete"), -0.04);
  EXPECT_EQ(Motion::exitShift("remove"), -0.08);
}

TEST(CompletionCircleLookTest, FillRingAndMarkFollowTheCardAndThePointer) {
  const TickvalePalette palette =
      TickvalePalette::forStyle(AppVisualStyle::classic, Brightness::light);
  // Each case gets a new circle with the same palette, so no state carries over from the case
  // before.
  auto look = [&](auto configure) {
    auto circle = std::make_unique<CompletionCircleLook>();
    circle->setPalette(palette);
    configure(*circle);
    return circle;
  };
  QColor mutedRing = palette.textMuted;
  mutedRing.setAlphaF(0.6);

  const auto idle = look([](CompletionCircleLook&) {});
  EXPECT_EQ(idle->fillColor(), QColor(Qt::transparent));
  EXPECT_EQ(idle->ringColor(), mutedRing);
  EXPECT_EQ(idle->mark(), CompletionCircleLook::Mark::None);
  EXPECT_EQ(idle->scale(), 1);

  // The two states affect different parts: overdue colours the ring, while hovering brings up the
  // check mark and the slight growth.
  const auto overdueHovered = look([](auto& c) { c.setOverdue(true), c.setHovered(true); });
  EXPECT_EQ(overdueHovered->ringColor(), palette.danger);
  EXPECT_EQ(overdueHovered->mark(), CompletionCircleLook::Mark::Check);
  EXPECT_EQ(overdueHovered->markColor(), palette.accent);
  EXPECT_EQ(overdueHovered->scale(), 1.08);

  // Completing wins over overdue: the ring takes the success colour although the card is late.
  const auto completing = look([](auto& c) { c.setCompleting(true), c.setOverdue(true); });
  EXPECT_EQ(completing->fillColor(), palette.success);
  EXPECT_EQ(completing->ringColor(), palette.success);
  EXPECT_EQ(completing->markColor(), QColor(Qt::white));
  EXPECT_EQ(completing->scale(), 1.15);

  const auto completed = look([](auto& c) { c.setCompleted(true); });
  EXPECT_EQ(completed->fillColor(), palette.textMuted);

  // In the trash, hovering offers to restore the card, so the mark is a different one from the
  // check.
  const auto trash = look([](auto& c) { c.setInTrash(true), c.setHovered(true); });
  EXPECT_EQ(trash->mark(), CompletionCircleLook::Mark::Restore);
  EXPECT_EQ(trash->markColor(), palette.accent);
}

TEST_F(EffectsTest, RoundedBoxPaintsItsGradientCornerToCorner) {
  QQuickItem* root = scene.load(R"(
    Rectangle {
      color: "white"
      RoundedBox { x: 20; y: 20; width: 100; height: 160; fillFrom: "#ff0000"; fillTo: "#0000ff" }
      RoundedBox {
        x: 140; y: 20; width: 40; height: 40; fillFrom: "#80ff0000"
        shadows: [{ color: "#ff000000", offsetX: 0, offsetY: 0, blur: 10 }]
      }
    })");
  ASSERT_TRUE(root && scene.show());
  time.run(50);
  const QImage image = scene.grab();
  // The box covers rows 20 to 180, and all three samples lie on its centre column, 70. Row 100 is
  // exactly halfway, so red and blue each come to about 128, while the rows near the edges are
  // almost pure.
  const QColor top = image.pixelColor(70, 21);
  const QColor middle = image.pixelColor(70, 100);
  const QColor bottom = image.pixelColor(70, 178);
  EXPECT_GT(top.red(), 240);
  EXPECT_LT(top.blue(), 15);
  EXPECT_NEAR(middle.red(), 128, 6);
  EXPECT_NEAR(middle.blue(), 128, 6);
  EXPECT_LT(bottom.red(), 15);
  EXPECT_GT(bottom.blue(), 240);
  // A half-transparent fill over its own shadow blends as straight alpha would.
  const QColor blended = image.pixelColor(160, 40);
  // The fill's alpha of 0x80 is about one half, and the shadow beneath is opaque black: red comes
  // to about 128 and green to 0. Were the white background to show through instead, green would be
  // near 128 as well.
  EXPECT_NEAR(blended.red(), 128, 8);
  EXPECT_NEAR(blended.green(), 0, 8);
  // The shadow spills outside the box and fades with distance.
  EXPECT_LT(image.pixelColor(137, 40).red(), image.pixelColor(132, 40).red());
}

}  // namespace
}  // namespace tickvale::testing
