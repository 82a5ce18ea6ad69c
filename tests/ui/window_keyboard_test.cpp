/*
 * Drives a staged window with synthetic key presses and checks where the focus lands, what the
 * accessibility tree says and what the app state becomes. The fixture shows and activates the
 * window before a test body starts; a helper sends a key and then advances the animation driver
 * and the real event loop together, so assertions see settled state. Controls are mostly
 * identified by accessible name, cards by their reminder id. Tests that need another window size,
 * settings open at the start or a faked desktop setting build their own driver and window instead
 * of using the fixture.
 */
#include <QAccessible>
#include <QQmlEngine>
#include <QTest>

#include <gtest/gtest.h>

#include "fake_portal.h"
#include "staged_window.h"
#include "ui/effects/motion.h"
#include "ui/home/home_list_model.h"
#include "ui/home/home_screen_state.h"
#include "ui/home/toast_feed.h"
#include "ui/home/toolbar_menus.h"
#include "ui/settings/settings_dialog_state.h"
#include "ui_test_support.h"
#include "window_items.h"

namespace tickvale::testing {
namespace {

// The window used with the keyboard alone, as a person without a pointer does.
class WindowKeyboardTest : public ::testing::Test {
 protected:
  // An ASSERT that fails here skips the test body, so the tests can rely on an active window that
  // receives keys.
  void SetUp() override { ASSERT_TRUE(showActive(window, time)); }

  QQuickItem* root() { return window.view().contentItem(); }
  QQuickItem* focused() { return window.view().activeFocusItem(); }
  // Reads the name a screen reader would get, not objectName. It is empty when the focused item
  // has no accessible interface, so a missing name shows up as a mismatch instead of a crash.
  QString focusedName() {
    QAccessibleInterface* control = QAccessible::queryAccessibleInterface(focused());
    return control ? control->text(QAccessible::Name) : QString();
  }
  // The 60 ms after the key let focus changes and bindings settle before the caller looks. Effects
  // that take longer need a further runFor in the test.
  void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(&window.view(), key, modifiers);
    runFor(time, 60);
  }
  // Presses Tab until the named control has the focus; false after a round without it.
  bool tabTo(const QString& name) {
    // The name is checked before the key is sent, so a control that already has the focus costs no
    // Tab. The limit of 40 ends the search when no control has the name.
    for (int stop = 0; stop < 40; ++stop) {
      if (focusedName() == name) return true;
      press(Qt::Key_Tab);
    }
    return false;
  }
  QString spokenRow(int row) {
    return home.list()->index(row).data(HomeListModel::SpokenTextRole).toString();
  }
  // Needs a focused item, since the pointer is not checked. An item without the property yields an
  // invalid QVariant, which converts to 0.
  qint64 focusedCardId() { return focused()->property("reminderId").toLongLong(); }
  qint64 idOf(const QString& text) const {
    // Takes the addresses of both lists so that nothing is copied. Active reminders are searched
    // first, so they win over a note with the same text.
    for (const auto* list : {&controller.activeReminders(), &controller.notes()}) {
      for (const Reminder& reminder : *list) {
        if (reminder.text == text) return reminder.id;
      }
    }
    return 0;
  }
  // The ring drawn around the focused control, or null.
  static QQuickItem* ringOf(QQuickItem* control) {
    // Recognises the ring by the two properties it declares, so renaming either in QML makes this
    // return null. The search includes the control itself and goes depth first.
    return findItem(control, [](QQuickItem* item) {
      return item->property("targetRadius").isValid() && item->property("shown").isValid();
    });
  }

  // Members are built in this order and destroyed in reverse: the driver exists before the window
  // and outlives it, and the two references below can bind only once the window has its app.
  SteppedAnimationDriver time;
  StagedWindow window{{.size = {380, 980}}};
  TickvaleAppState& controller = *window.app().state();
  HomeScreenState& home = window.app().home();
};

TEST_F(WindowKeyboardTest, TabWalksEveryControlOfTheHomeScreenInReadingOrder) {
  ASSERT_EQ(focused()->objectName(), QStringLiteral("composerField"));
  QStringList stops;
  // The focus starts on the composer field, so the condition must be tested after the first Tab; a
  // plain while would stop at once. The cap of 20 stops the walk if the focus does not come back
  // round.
  do {
    press(Qt::Key_Tab);
    stops << focusedName();
  } while (focused()->objectName() != u"composerField" && stops.size() < 20);

  // Only one card is expected between the tabs and the composer: the list is a single Tab stop,
  // and the arrow keys move within it.
  const QString firstCard = spokenRow(home.list()->nextCardRow(-1, 1));
  const QStringList readingOrder{home.composer()->fullScreenToolTip(),
                                 home.styleMenuToolTip(),
                                 home.brightnessMenuToolTip(),
                                 home.syncToolTip(),
                                 home.trashToolTip(),
                                 home.settingsToolTip(),
                                 home.searchLabel(),
                                 home.activeTabLabel(),
                                 home.completedTabLabel(),
                                 firstCard,
                                 home.composer()->fieldName()};
  // Joining the names makes a failure print both complete orders instead of just the first
  // difference.
  EXPECT_EQ(stops.join(u'|').toStdString(), readingOrder.join(u'|').toStdString());
  EXPECT_TRUE(firstCard.startsWith(u"Pay the rent, overdue, ")) << firstCard.toStdString();

  press(Qt::Key_Backtab, Qt::ShiftModifier);
  EXPECT_EQ(focusedName().toStdString(), firstCard.toStdString()) << "Shift+Tab walks back";
  press(Qt::Key_Backtab, Qt::ShiftModifier);
  EXPECT_EQ(focusedName(), home.completedTabLabel());
}

TEST_F(WindowKeyboardTest, TheRingMarksKeyboardFocusAloneAndTheTabsSwitchWithArrows) {
  ASSERT_TRUE(tabTo(home.activeTabLabel()));
  // Keeps the item itself, because focused() returns another one as soon as the arrow key moves
  // on.
  QQuickItem* activeTab = focused();
  ASSERT_NE(ringOf(activeTab), nullptr);
  EXPECT_TRUE(ringOf(activeTab)->isVisible());

  press(Qt::Key_Right);
  EXPECT_EQ(home.tabName(), QStringLiteral("completed"));
  EXPECT_EQ(focusedName(), home.completedTabLabel());
  EXPECT_FALSE(ringOf(activeTab)->isVisible()) << "the ring went with the focus";
  press(Qt::Key_Left);
  EXPECT_EQ(home.tabName(), QStringLiteral("active"));

  clickOn(window.view(), activeTab);
  runFor(time, 100);
  EXPECT_FALSE(ringOf(activeTab)->isVisible()) << "a click hides it";
  // Leaves the tab and returns, so that the same item gets its focus from the keyboard this time,
  // not from the click.
  press(Qt::Key_Tab);
  press(Qt::Key_Backtab, Qt::ShiftModifier);
  EXPECT_TRUE(ringOf(activeTab)->isVisible()) << "the keyboard shows it again";

  // A pointer's click on a card's button leaves the focus where it was, without a ring.
  const qint64 bread = idOf(QStringLiteral("Buy bread"));
  // Selecting the card brings out its action buttons; the wait lets them unfold so that the click
  // hits the button where it finally lies.
  home.toggleSelection(bread);
  runFor(time, 500);
  // inherits() compares the class name as a string, so Qt's private button header is not needed.
  // If the card is missing, findItem gets null and returns null, which the assertion below
  // catches.
  QQuickItem* later = findItem(cardOf(root(), bread), [](QQuickItem* item) {
    return item->inherits("QQuickAbstractButton") &&
           item->property("text").toString() == u"+1 hour";
  });
  ASSERT_NE(later, nullptr);
  clickOn(window.view(), later);
  EXPECT_EQ(focused(), activeTab);
}

TEST_F(WindowKeyboardTest, TheListIsWalkedAndActedOnByKeys) {
  press(Qt::Key_Backtab, Qt::ShiftModifier);
  const qint64 rent = idOf(QStringLiteral("Pay the rent"));
  const qint64 mum = idOf(QStringLiteral("Call mum"));
  ASSERT_EQ(focusedCardId(), rent) << "Shift+Tab from the composer lands on the first card";
  EXPECT_TRUE(ringOf(focused())->isVisible());

  press(Qt::Key_Down);
  EXPECT_EQ(focusedCardId(), mum) << "over the heading of today";
  press(Qt::Key_End);
  EXPECT_EQ(focusedCardId(), idOf(QStringLiteral("Gift ideas for Anna")));
  press(Qt::Key_Down);
  EXPECT_EQ(focusedCardId(), idOf(QStringLiteral("Gift ideas for Anna"))) << "the last stays";
  // Home followed by Down puts the focus back on the second card from a known place, whatever the
  // steps before did.
  press(Qt::Key_Home);
  press(Qt::Key_Down);
  ASSERT_EQ(focusedCardId(), mum);

  press(Qt::Key_Return);
  EXPECT_EQ(home.selectedId(), mum) << "Enter selects the card";
  // The actions must have unfolded before Right can move from the card into them.
  runFor(time, 400);
  press(Qt::Key_Right);
  EXPECT_EQ(focusedName(), QStringLiteral("Done"));
  press(Qt::Key_Right);
  EXPECT_EQ(focusedName(), QStringLiteral("+15 min"));
  press(Qt::Key_Escape);
  EXPECT_EQ(home.selectedId(), std::nullopt) << "Escape folds the actions";
  EXPECT_EQ(focusedCardId(), mum) << "and the focus is back on the card";

  press(Qt::Key_Space);
  EXPECT_EQ(home.selectedId(), mum);
  press(Qt::Key_Tab);
  EXPECT_EQ(focusedName(), QStringLiteral("Mark done")) << "Tab goes on to the circle";
  press(Qt::Key_Space);
  // Completion is checked after the circle's effect has had time to run, not straight after the
  // key.
  runFor(time, 1500);
  EXPECT_EQ(controller.reminder(mum)->status, ReminderStatus::done);

  press(Qt::Key_Home);
  ASSERT_EQ(focusedCardId(), rent);
  press(Qt::Key_Delete);
  runFor(time, 1500);
  EXPECT_EQ(controller.reminder(rent)->status, ReminderStatus::cancelled)
      << "Delete moves the card to the trash";
  // Checks only that some card has the focus, not which one takes over from the removed card.
  EXPECT_EQ(focused()->property("reminderId").isValid(), true) << "a card keeps the focus";
}

TEST_F(WindowKeyboardTest, ADialogOpenedFromACardGivesTheFocusBackToTheCard) {
  press(Qt::Key_Backtab, Qt::ShiftModifier);
  const qint64 rent = focusedCardId();
  press(Qt::Key_Return);
  runFor(time, 400);
  press(Qt::Key_Right);
  // Walks right along the actions, so the test does not depend on how many come before the wanted
  // one. Landing on an item without a text property also ends the loop, and the assertion below
  // then reports where it stopped.
  while (focusedName() != u"Custom time" && focused()->property("text").isValid()) {
    press(Qt::Key_Right);
  }
  ASSERT_EQ(focusedName(), QStringLiteral("Custom time"));
  press(Qt::Key_Space);
  ASSERT_TRUE(processEventsUntil([&] { return home.dialogOpen(); }));
  runFor(time, 400);
  press(Qt::Key_Escape);
  ASSERT_TRUE(processEventsUntil([&] { return !home.dialogOpen(); }));
  runFor(time, 400);
  EXPECT_EQ(focusedCardId(), rent) << "the actions folded away; their card has the focus";
}

TEST_F(WindowKeyboardTest, AToolbarMenuOpensAndChoosesByKeys) {
  ASSERT_TRUE(tabTo(home.styleMenuToolTip()));
  QQuickItem* styleButton = focused();
  press(Qt::Key_Down);
  const QVariantList entries = home.menus()->styleEntries();
  const QString second = entries.value(1).toMap().value(QStringLiteral("value")).toString();
  QQuickItem* secondEntry = nullptr;
  ASSERT_TRUE(processEventsUntil([&] {
    // The lookup is repeated on every poll, because the entry may not exist until the menu has
    // opened.
    secondEntry = namedItem(root(), QStringLiteral("styleEntry-") + second);
    return secondEntry && secondEntry->isVisible();
  })) << "Down opens the menu";
  // The earlier Down only opened the menu. These two move to the first entry and then the second,
  // index 1, which is the one checked below.
  press(Qt::Key_Down);
  press(Qt::Key_Down);
  press(Qt::Key_Return);
  runFor(time, 400);
  // Reads the entries afresh: the list taken above is a copy from before the choice and would
  // still show the old current entry.
  EXPECT_EQ(home.menus()->styleEntries().value(1).toMap().value(QStringLiteral("current")), true);
  EXPECT_FALSE(secondEntry->isVisible()) << "the menu closed";
  EXPECT_EQ(focused(), styleButton) << "the focus is back on its button";
}

TEST_F(WindowKeyboardTest, TheSettingsKeepTheFocusAndGiveItBack) {
  ASSERT_TRUE(tabTo(home.settingsToolTip()));
  press(Qt::Key_Return);
  ASSERT_TRUE(processEventsUntil([&] { return home.dialogOpen(); }));
  runFor(time, 400);
  // The list's parent stands for the home screen behind the dialog, so any focused item beneath it
  // means that Tab escaped.
  QQuickItem* screen = namedItem(root(), QStringLiteral("reminderList"))->parentItem();

  QStringList stops;
  QQuickItem* darkSegment = nullptr;
  for (int stop = 0; stop < 40; ++stop) {
    press(Qt::Key_Tab);
    ASSERT_NE(focused(), nullptr);
    EXPECT_FALSE(screen->isAncestorOf(focused())) << "Tab stays in the dialog, at " << stop;
    stops << focusedName();
    if (focusedName() == u"Dark") darkSegment = focused();
  }
  EXPECT_TRUE(stops.contains(QStringLiteral("Dark"))) << stops.join(u'|').toStdString();
  // The loop that follows has no limit of its own. This assertion stops the test first if Tab did
  // not reach the segment.
  ASSERT_NE(darkSegment, nullptr);

  while (focused() != darkSegment) press(Qt::Key_Tab);
  press(Qt::Key_Space);
  EXPECT_EQ(controller.settings().brightnessMode, AppBrightnessMode::dark);
  QAccessibleInterface* segment = QAccessible::queryAccessibleInterface(darkSegment);
  EXPECT_TRUE(segment->state().checked) << "the chosen segment says so";

  press(Qt::Key_Escape);
  ASSERT_TRUE(processEventsUntil([&] { return !home.dialogOpen(); }));
  runFor(time, 400);
  EXPECT_EQ(focusedName(), home.settingsToolTip()) << "the focus is back where it came from";
}

TEST_F(WindowKeyboardTest, TheCalendarButtonsAreReachedByTabAndPressedBySpaceOrEnter) {
  home.settingsDialog()->open(false);
  ASSERT_TRUE(processEventsUntil([&] { return home.dialogOpen(); }));
  runFor(time, 400);
  // Drops calls recorded while the window started and the dialog opened, so that only the buttons'
  // own calls count.
  window.forgetHostCalls();
  const struct {
    const char* name;
    Qt::Key key;
    bool save;
  } cases[] = {{"Export…", Qt::Key_Space, true}, {"Import…", Qt::Key_Return, false}};
  for (const auto& testCase : cases) {
    SCOPED_TRACE(testCase.name);
    ASSERT_TRUE(tabTo(QString::fromUtf8(testCase.name)));
    press(testCase.key);
    ASSERT_TRUE(
        processEventsUntil([&] { return !window.hostCallsNamed("pickCalendarFile").empty(); }));
    EXPECT_EQ(window.hostCallsNamed("pickCalendarFile").back().arguments["save"],
              Value(testCase.save));
    // Without this, the call recorded for Export would satisfy the wait for Import at once, and
    // its save value of true would be compared with false.
    window.forgetHostCalls();
  }
}

// Opened before the window's first frame, as the tray's settings do at a start in the
// background, the settings keep the keys: the composer, built after that frame, leaves them.
TEST(WindowKeyboardAtStartTest, SettingsOpenBeforeTheFirstFrameKeepTheKeys) {
  SteppedAnimationDriver time;
  StagedWindow window({.size = {380, 980}, .settingsOpen = true});
  ASSERT_TRUE(showActive(window, time));
  runFor(time, 400);
  // A single Tab reveals who holds the keys: from the composer it would move to another control of
  // the home screen, from the settings it stays outside that screen.
  QTest::keyClick(&window.view(), Qt::Key_Tab);
  QQuickItem* focused = window.view().activeFocusItem();
  ASSERT_NE(focused, nullptr);
  QQuickItem* screen =
      namedItem(window.view().contentItem(), QStringLiteral("reminderList"))->parentItem();
  EXPECT_FALSE(screen->isAncestorOf(focused)) << qPrintable(focused->objectName());
}

// Where the item lies in the window.
QRectF sceneRectOf(const QQuickItem* item) {
  return item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
}

// In a short window the list scrolls the focused card clear of the chrome floating over it.
TEST(WindowKeyboardScrollTest, TheFocusedCardIsScrolledIntoView) {
  SteppedAnimationDriver time;
  StagedWindow window({.size = {380, 460}});
  ASSERT_TRUE(showActive(window, time));
  QQuickItem* root = window.view().contentItem();
  const qreal listTop = sceneRectOf(namedItem(root, QStringLiteral("reminderList"))).top();
  // The tabs float over the lower part of the list, so the top of one marks where a card starts to
  // be covered. Both limits are measured once, before any key.
  const qreal chromeTop = sceneRectOf(namedItem(root, QStringLiteral("activeTab"))).top();
  // Shift+Tab enters the list from the composer; End and Home then force long scrolls both ways,
  // and Up checks a single step back from the last card.
  for (const Qt::Key key : {Qt::Key_Backtab, Qt::Key_End, Qt::Key_Home, Qt::Key_End, Qt::Key_Up}) {
    QTest::keyClick(&window.view(), key,
                    key == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
    runFor(time, 600);
    QQuickItem* card = window.view().activeFocusItem();
    ASSERT_TRUE(card->property("reminderId").isValid());
    const QRectF shown = sceneRectOf(card);
    EXPECT_GE(shown.top(), listTop - 1) << "after key " << key;
    // Allows the card's bottom edge to reach up to 6 pixels below the tab's top: with the tab at
    // 380, a bottom of 386 passes and 387 fails.
    EXPECT_LE(shown.bottom() - 6, chromeTop) << "after key " << key;
  }
}

// The accessible nodes under root that announce themselves as they appear.
QStringList alertsUnder(QQuickItem* root) {
  QStringList alerts;
  QList<QQuickItem*> items{root};
  while (!items.isEmpty()) {
    QQuickItem* item = items.takeLast();
    // Skipping a hidden item drops its whole subtree, which loses nothing, because the children of
    // a hidden item are not visible either. Taking from the end of the list makes this a
    // depth-first walk, last child first, so callers should not rely on the order.
    if (!item->isVisible()) continue;
    items.append(item->childItems());
    QAccessibleInterface* node = QAccessible::queryAccessibleInterface(item);
    if (node && node->role() == QAccessible::AlertMessage) alerts << node->text(QAccessible::Name);
  }
  return alerts;
}

TEST_F(WindowKeyboardTest, TheBannerAndTheToastsAreAnnounced) {
  // The composer has the focus from the start, so the text goes there. The stage pins the time to
  // 16 December 2026, 10:00, which keeps the banner's "tomorrow at 17:00" the same on any day the
  // test runs.
  typeInto(window.view(), QStringLiteral("call Bob tomorrow at 5pm"));
  press(Qt::Key_Return);
  runFor(time, 600);
  EXPECT_TRUE(
      alertsUnder(root()).contains(QStringLiteral("Reminder created: call Bob, tomorrow at 17:00")))
      << alertsUnder(root()).join(u'|').toStdString();

  home.runCardAction(CardButton::Action::Plus1Hour, idOf(QStringLiteral("Buy bread")));
  runFor(time, 400);
  EXPECT_TRUE(alertsUnder(root()).contains(home.toast()->text()))
      << alertsUnder(root()).join(u'|').toStdString();
}

// With the desktop's animations switched off, every effect is at its end a frame later.
TEST(WindowReducedMotionTest, EffectsJumpToTheirEndWhenTheDesktopTurnsMotionOff) {
  // The portal is set up before the window, so the setting is already available when the app asks
  // for it.
  FakePortal portal({{QStringLiteral("org.gnome.desktop.interface enable-animations"), false}});
  ASSERT_TRUE(portal.registered());
  SteppedAnimationDriver time;
  StagedWindow window({.size = {380, 980}});
  ASSERT_TRUE(window.showAndWait());
  const int motionType = qmlTypeId("Tickvale.Ui", 1, 0, "Motion");
  auto* motion = window.view().engine()->singletonInstance<Motion*>(motionType);
  ASSERT_NE(motion, nullptr);
  // Waits for the setting to arrive through the event loop; selecting the card earlier could still
  // start a full-length effect.
  ASSERT_TRUE(processEventsUntil([&] { return motion->durationFactor() == 0; }));

  HomeScreenState& home = window.app().home();
  const qint64 id = window.app().state()->activeReminders().front().id;
  QQuickItem* card = cardOf(window.view().contentItem(), id);
  ASSERT_NE(card, nullptr);
  QQuickItem* decoration = namedItem(card, QStringLiteral("cardDecoration"));
  home.toggleSelection(id);
  runFor(time, SteppedAnimationDriver::kFrameMs);
  // Samples the colour after one frame and compares it a second later. An effect still running at
  // the first sample would give two different colours.
  const QColor border = decoration->property("borderColor").value<QColor>();
  runFor(time, 1000);
  EXPECT_EQ(decoration->property("borderColor").value<QColor>(), border)
      << "the selection's look was complete after one frame";

  home.clickCircle(id);
  runFor(time, 2000);
  EXPECT_EQ(window.app().state()->reminder(id)->status, ReminderStatus::done)
      << "what waits for an effect's end still happens";
}

}  // namespace
}  // namespace tickvale::testing
