/*
 * Drives a staged window through clicks, keys and direct calls on the home state, then reads back
 * item properties, pixels or the controller's reminders and settings. Animations move only when a
 * test advances the stepped clock, so a test can look at a transition midway as well as at its
 * end. The free functions walk the item tree to find controls, toasts and cards' contents. Items
 * may be replaced as lists and popups change, so most steps look them up again by name or by
 * reminder id.
 */
#include <QAccessible>
#include <QJSValue>
#include <QSet>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>

#include "staged_window.h"
#include "ui/home/home_screen_state.h"
#include "ui/theme/tickvale_palette.h"
#include "ui_test_support.h"
#include "window_items.h"

namespace tickvale::testing {
namespace {

// The window used over time as a person does: typed and clicked, with the clocks moving on.
class WindowInUseTest : public ::testing::Test {
 protected:
  // The options are a parameter so that a derived fixture can stage the same window at another
  // size.
  explicit WindowInUseTest(StageOptions options = {.size = {380, 980}}) : window(options) {}

  // A fatal failure here keeps the test body from running, since clicks and keys need a window
  // that is shown and active.
  void SetUp() override { ASSERT_TRUE(showActive(window, time)); }

  QQuickItem* root() { return window.view().contentItem(); }

  // Waits for a visible item of that name anywhere in the window, popups included.
  QQuickItem* shown(const QString& name) {
    // Looked up afresh on each pass, because a popup may create its items only after the click
    // that opens it. The width check holds out until the item has been laid out. Waiting here does
    // not advance the animation clock, which is why callers usually run it before they click on
    // what they got.
    QQuickItem* item = nullptr;
    processEventsUntil([&] {
      item = namedItem(root(), name);
      return item && item->isVisible() && item->width() > 0;
    });
    // The wait may end without success, so visibility is judged again: a missing or hidden item
    // gives null.
    return item && item->isVisible() ? item : nullptr;
  }

  // The text must match exactly and is the reminder's own, without the time typed after it: "buy
  // bread tomorrow at 7" is found as "buy bread". Active reminders are searched before trashed
  // ones, the first match wins, and 0 means there is none.
  qint64 idOf(const QString& text) const {
    for (const auto* list : {&controller.activeReminders(), &controller.trashedReminders()}) {
      for (const Reminder& reminder : *list) {
        if (reminder.text == text) return reminder.id;
      }
    }
    return 0;
  }

  // The order of these members matters. The animation driver has to be installed before the window
  // exists and to outlive it, and the two references are bound from the window, so they must come
  // after it.
  SteppedAnimationDriver time;
  StagedWindow window;
  TickvaleAppState& controller = *window.app().state();
  HomeScreenState& home = window.app().home();
};

// How many pixels of the item's area stand out from the colour at its top-left corner: the
// strokes of a text drawn there.
int inkIn(const QImage& image, const QQuickItem* item) {
  // The grabbed image is indexed with scene coordinates, one pixel to one unit.
  const QRectF area = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
  const QColor ground = image.pixelColor(area.topLeft().toPoint());
  int ink = 0;
  for (int y = int(area.top()); y < int(area.bottom()); ++y) {
    for (int x = int(area.left()); x < int(area.right()); ++x) {
      const QColor pixel = image.pixelColor(x, y);
      // Lightness runs from 0 to 255, so faint edges are left out: on a ground of 250 a pixel of
      // 200 differs by 50 and is not counted, while one of 180 differs by 70 and adds one.
      ink += std::abs(pixel.lightness() - ground.lightness()) > 60;
    }
  }
  return ink;
}

TEST_F(WindowInUseTest, RemindersTypedInARowAreAllStillDrawnLongAfterTheirHighlight) {
  const QStringList lines{QStringLiteral("buy bread tomorrow at 7"),
                          QStringLiteral("call Ann tomorrow at 8"),
                          QStringLiteral("pay the gas tomorrow at 9")};
  for (const QString& line : lines) {
    typeInto(window.view(), line);
    QTest::keyClick(&window.view(), Qt::Key_Return);
    runFor(time, 300);
  }
  // Long enough for the highlight of the last reminder to end as well; the picture is taken only
  // after that.
  runFor(time, 3000);
  const QImage image = window.grab();
  for (const QString& title :
       {QStringLiteral("buy bread"), QStringLiteral("call Ann"), QStringLiteral("pay the gas")}) {
    SCOPED_TRACE(title.toStdString());
    QQuickItem* card = cardOf(root(), idOf(title));
    ASSERT_NE(card, nullptr);
    EXPECT_FALSE(card->property("fresh").toBool()) << "the highlight has ended";
    QQuickItem* titleText = namedItem(card, QStringLiteral("cardTitle"));
    ASSERT_NE(titleText, nullptr);
    // Opacity alone would not prove that the text reached the screen, so the pixels of the grabbed
    // image are counted too.
    EXPECT_GT(effectiveOpacity(titleText), 0.99);
    EXPECT_GT(inkIn(image, titleText), 40) << "its title is drawn";
  }
}

TEST_F(WindowInUseTest, OneClickDoesOneThing) {
  const qint64 bread = idOf(QStringLiteral("Buy bread"));
  QQuickItem* card = cardOf(root(), bread);
  ASSERT_NE(card, nullptr);
  // Aimed at the title, so that the click lands on the card itself and not on one of its buttons.
  clickOn(window.view(), namedItem(card, QStringLiteral("cardTitle")));
  EXPECT_EQ(home.selectedId(), bread) << "a click on the card selects it";
  runFor(time, 500);
  QQuickItem* laterButton = findItem(card, [](QQuickItem* item) {
    return item->inherits("QQuickAbstractButton") &&
           item->property("text").toString() == u"+1 hour";
  });
  ASSERT_NE(laterButton, nullptr);
  clickOn(window.view(), laterButton);
  EXPECT_EQ(home.selectedId(), std::nullopt) << "a button's click does not reach the card";
  // A QDateTime made without a zone is local, so 11:00 is meant in the zone the test runs in.
  EXPECT_EQ(controller.reminder(bread)->dueAt,
            QDateTime(QDate(2026, 12, 16), QTime(11, 0)).toMSecsSinceEpoch());

  home.toggleTrash();
  const qint64 draft = idOf(QStringLiteral("Old draft"));
  QQuickItem* trashed = nullptr;
  // The assignment inside the condition is intended: the wait ends once the card is found, and the
  // pointer stays behind for the steps below.
  ASSERT_TRUE(processEventsUntil([&] { return (trashed = cardOf(root(), draft)); }));
  runFor(time, 400);
  clickOn(window.view(), completionCircleOf(trashed));
  EXPECT_EQ(home.selectedId(), std::nullopt) << "the circle's click is the circle's alone";
  runFor(time, 600);
  home.toggleTrash();
  QQuickItem* restored = nullptr;
  // The reminder keeps its id when it is restored, so the same id now finds its card in the active
  // list. The pointer to the trashed card is not used again.
  ASSERT_TRUE(processEventsUntil([&] { return (restored = cardOf(root(), draft)); }));
  EXPECT_FALSE(restored->property("selected").toBool()) << "a restored card arrives unselected";
}

TEST_F(WindowInUseTest, AToolbarMenuClosesOnASecondClickOfItsButton) {
  QQuickItem* button = namedItem(root(), QStringLiteral("styleMenuButton"));
  ASSERT_NE(button, nullptr);
  clickOn(window.view(), button);
  ASSERT_NE(shown(QStringLiteral("styleEntry-editorial")), nullptr);
  // Lets the menu finish opening, so that the second click meets an open menu and not one on its
  // way.
  runFor(time, 300);
  clickOn(window.view(), button);
  runFor(time, 300);
  QQuickItem* entry = namedItem(root(), QStringLiteral("styleEntry-editorial"));
  // A closed menu may have destroyed its entries or only hidden them; either counts.
  EXPECT_TRUE(!entry || !entry->isVisible()) << "the second click closed the menu";
}

TEST_F(WindowInUseTest, TheBrightnessMenuTicksTheStoredModeInTheLanguageOfTheMoment) {
  // Starts from the light mode so that picking the system entry is a real change, which the wait
  // below can observe.
  controller._updateSettings(
      controller.settings().copyWith({.brightnessMode = AppBrightnessMode::light}));
  QQuickItem* button = namedItem(root(), QStringLiteral("brightnessMenuButton"));
  ASSERT_NE(button, nullptr);
  clickOn(window.view(), button);
  QQuickItem* automatic = shown(QStringLiteral("brightnessEntry-system"));
  ASSERT_NE(automatic, nullptr);
  runFor(time, 300);
  clickOn(window.view(), automatic);
  ASSERT_TRUE(processEventsUntil(
      [&] { return controller.settings().brightnessMode == AppBrightnessMode::system; }));
  // The menu has already been opened once in the former language, so this checks that its texts
  // follow a later change.
  controller._updateSettings(controller.settings().copyWith({.lang = AppLang::fr}));
  runFor(time, 300);
  clickOn(window.view(), button);
  ASSERT_NE(shown(QStringLiteral("brightnessEntry-system")), nullptr);
  EXPECT_TRUE(
      namedItem(root(), QStringLiteral("brightnessEntry-system"))->property("checked").toBool());
  EXPECT_FALSE(
      namedItem(root(), QStringLiteral("brightnessEntry-light"))->property("checked").toBool());
  EXPECT_EQ(namedItem(root(), QStringLiteral("brightnessEntry-light"))->property("text"),
            QStringLiteral("Clair"));
}

TEST_F(WindowInUseTest, ACardsLookSettlesOnItsSelectionAndItsCompletion) {
  const TickvalePalette palette = window.app().theme().palette();
  const qint64 bread = idOf(QStringLiteral("Buy bread"));
  QQuickItem* card = cardOf(root(), bread);
  ASSERT_NE(card, nullptr);
  QQuickItem* decoration = namedItem(card, QStringLiteral("cardDecoration"));
  ASSERT_NE(decoration, nullptr);
  home.toggleSelection(bread);
  // 100 ms is partway through the change; the further 400 ms below bring it to its end.
  time.run(100);
  EXPECT_NE(decoration->property("borderColor").value<QColor>().rgba(), palette.accent.rgba())
      << "the border is still on its way";
  time.run(400);
  QColor selectedBorder = palette.accent;
  selectedBorder.setAlphaF(0.8);
  // Compared as #AARRGGBB text, which rounds each channel to 8 bits: an alpha of 0.8 becomes 204,
  // or cc. Comparing the QColor objects directly would also compare the finer digits that they
  // store.
  EXPECT_EQ(decoration->property("borderColor").value<QColor>().name(QColor::HexArgb),
            selectedBorder.name(QColor::HexArgb));
  // The property holds a JavaScript array, so it has to be unwrapped from its QJSValue before it
  // can be read as a list.
  const QVariantList shadows =
      decoration->property("shadows").value<QJSValue>().toVariant().toList();
  ASSERT_EQ(shadows.size(), 2);
  // rgb() ignores the alpha, so only the hue of the shadow is checked and not how faint it is.
  EXPECT_EQ(shadows.first().toMap().value(QStringLiteral("color")).value<QColor>().rgb(),
            palette.accent.rgb())
      << "a faint accent shadow";

  home.runCardAction(CardButton::Action::Done, bread);
  // The strike belongs to the completion while it is under way, so it is looked for 200 ms in and
  // not after a full settling time.
  time.run(200);
  QQuickItem* strike = namedItem(card, QStringLiteral("completingStrike"));
  ASSERT_NE(strike, nullptr) << "a completing card is struck through";
  EXPECT_EQ(strike->property("color").value<QColor>(), palette.success);
  EXPECT_GT(strike->width(), 20);
}

TEST_F(WindowInUseTest, CtrlAndADigitShowsASectionFromAnywhere) {
  // The unfinished line serves as a witness: a digit that slipped through as text would change it,
  // and the last check would show that.
  typeInto(window.view(), QStringLiteral("half a line"));
  home.toggleSelection(idOf(QStringLiteral("Buy bread")));
  QTest::keyClick(&window.view(), Qt::Key_2, Qt::ControlModifier);
  EXPECT_EQ(home.tabName(), QStringLiteral("completed"));
  QTest::keyClick(&window.view(), Qt::Key_3, Qt::ControlModifier);
  EXPECT_EQ(home.tabName(), QStringLiteral("trash"));
  EXPECT_EQ(home.selectedId(), std::nullopt) << "as the trash button does";
  // With the search open, the last shortcut is pressed from a different place than the first two.
  home.toggleSearch();
  processEventsFor(50);
  QTest::keyClick(&window.view(), Qt::Key_1, Qt::ControlModifier);
  EXPECT_EQ(home.tabName(), QStringLiteral("active"));
  EXPECT_EQ(home.composerText(), QStringLiteral("half a line")) << "nothing was typed";
}

// What a screen reader finds on screen: the controls that have no name, among those of a
// control's role and those that Tab stops at.
QStringList unnamedControls(QQuickItem* root) {
  // Roles that a person operates. Plain texts and containers are absent, so they may go unnamed
  // unless Tab stops at them.
  static const QSet<QAccessible::Role> controlRoles{
      QAccessible::Button,      QAccessible::PageTab,  QAccessible::ComboBox,
      QAccessible::RadioButton, QAccessible::CheckBox, QAccessible::EditableText,
      QAccessible::ListItem,    QAccessible::MenuItem};
  QStringList unnamed;
  QList<QQuickItem*> items{root};
  while (!items.isEmpty()) {
    QQuickItem* item = items.takeLast();
    // Skips the item together with everything below it, because its children are queued only after
    // this line.
    if (!item->isVisible() || effectiveOpacity(item) == 0) continue;
    items.append(item->childItems());
    QAccessibleInterface* control = QAccessible::queryAccessibleInterface(item);
    // An item that Tab stops at counts even without an accessible interface, and is then reported
    // as unnamed.
    const bool isControl =
        item->activeFocusOnTab() || (control && controlRoles.contains(control->role()));
    // A name made of spaces alone is as good as none.
    if (isControl && (!control || control->text(QAccessible::Name).trimmed().isEmpty())) {
      unnamed.append(QString::fromLatin1(item->metaObject()->className()) + u' ' +
                     item->objectName());
    }
  }
  return unnamed;
}

TEST_F(WindowInUseTest, EveryButtonOnScreenHasANameForAScreenReader) {
  controller._updateSettings(controller.settings().copyWith({.lang = AppLang::fr}));
  // Text in both the composer and the search brings out their clear buttons, which are looked for
  // by name further down.
  typeInto(window.view(), QStringLiteral("thé"));
  home.toggleSearch();
  home.setSearchText(QStringLiteral("a"));
  runFor(time, 400);
  // Comparing the joined list with an empty text, instead of testing whether it is empty, makes a
  // failure print the class and object name of each offender.
  EXPECT_EQ(unnamedControls(root()).join(u'|').toStdString(), "") << "the home screen";
  QQuickItem* clear = findItem(root(), [](QQuickItem* item) {
    QAccessibleInterface* control = QAccessible::queryAccessibleInterface(item);
    return control && control->text(QAccessible::Name) == u"Effacer";
  });
  EXPECT_NE(clear, nullptr) << "the clear buttons say what they do, in French";

  home.closeSearch();
  home.settingsDialog()->open(false);
  runFor(time, 600);
  EXPECT_EQ(unnamedControls(root()).join(u'|').toStdString(), "") << "the settings";
}

// Every item under root that picks accepts, in the order they are drawn.
QList<QQuickItem*> itemsWhere(QQuickItem* root, const std::function<bool(QQuickItem*)>& picks) {
  // Goes level by level, so a parent comes before its children and deeper items after shallower
  // ones. Hidden items are visited too; a caller that wants only visible ones must say so in
  // picks.
  QList<QQuickItem*> found;
  QList<QQuickItem*> items{root};
  while (!items.isEmpty()) {
    QQuickItem* item = items.takeFirst();
    items.append(item->childItems());
    if (picks(item)) found.append(item);
  }
  return found;
}

// The same window at 560 wide instead of 380, for layouts that depend on the width.
class WideWindowInUseTest : public WindowInUseTest {
 protected:
  WideWindowInUseTest() : WindowInUseTest({.size = {560, 740}}) {}
};

TEST_F(WideWindowInUseTest, SettingsSwitchesStayBesideTheirOwnTexts) {
  home.settingsDialog()->open(false);
  runFor(time, 600);
  const QList<QQuickItem*> switches = itemsWhere(
      root(), [](QQuickItem* item) { return item->inherits("QQuickSwitch") && item->isVisible(); });
  // Guards the loop below, which would pass without checking anything if no switch were found.
  ASSERT_GE(switches.size(), 5);
  for (QQuickItem* toggle : switches) {
    // The switch's accessible name equals the label drawn beside it, and that is how the two are
    // matched.
    const QString label = QAccessible::queryAccessibleInterface(toggle)->text(QAccessible::Name);
    SCOPED_TRACE(label.toStdString());
    QQuickItem* text = findItem(root(), [&](QQuickItem* item) {
      return item->inherits("QQuickText") && item->property("text").toString() == label;
    });
    ASSERT_NE(text, nullptr);
    // The label and the hint under it.
    QRectF texts;
    // Joins the areas of the visible items that share the label's parent into one rectangle. If
    // they span 100 to 140 from top to bottom, a switch centred at 120 passes and one centred at
    // 150 does not.
    for (QQuickItem* line : text->parentItem()->childItems()) {
      if (line->isVisible()) texts |= line->mapRectToScene(line->boundingRect());
    }
    const qreal middle = toggle->mapRectToScene(toggle->boundingRect()).center().y();
    EXPECT_GE(middle, texts.top());
    EXPECT_LE(middle, texts.bottom());
  }
}

// The toast pills to be seen in the window.
QList<QQuickItem*> toastPills(QQuickItem* root) {
  QList<QQuickItem*> pills;
  QList<QQuickItem*> items{root};
  while (!items.isEmpty()) {
    QQuickItem* item = items.takeLast();
    items.append(item->childItems());
    // A pill is recognised by having this property, not by a name. One that is fading out still
    // counts until its opacity reaches zero, which lets the test below see two at once.
    if (item->property("iconGrowth").isValid() && effectiveOpacity(item) > 0) pills.append(item);
  }
  return pills;
}

TEST_F(WindowInUseTest, ANewToastDropsInWhileTheOneItReplacesLeaves) {
  home.toast()->show(QStringLiteral("check"), QStringLiteral("Done!"), QStringLiteral("success"));
  // Three frames are 48 ms: the pill exists but has not reached its full size.
  time.run(SteppedAnimationDriver::kFrameMs * 3);
  ASSERT_EQ(toastPills(root()).size(), 1);
  QQuickItem* first = toastPills(root()).first();
  EXPECT_LT(first->scale(), 1) << "it grows in";
  time.run(600);
  EXPECT_DOUBLE_EQ(first->scale(), 1);
  EXPECT_DOUBLE_EQ(first->opacity(), 1);
  EXPECT_DOUBLE_EQ(first->property("iconGrowth").toReal(), 1) << "the icon has grown to full size";

  home.toast()->show(QStringLiteral("bin"), QStringLiteral("Moved to trash"),
                     QStringLiteral("danger"));
  // Six frames are 96 ms, early enough to catch both pills, one fading out and the other coming
  // in.
  time.run(SteppedAnimationDriver::kFrameMs * 6);
  EXPECT_EQ(toastPills(root()).size(), 2) << "the old one leaves as the new one enters";
  EXPECT_LT(first->opacity(), 1);
  runFor(time, 400);
  // Fetched again, because the first pill has left by now and its pointer must not be used any
  // more.
  const QList<QQuickItem*> pills = toastPills(root());
  ASSERT_EQ(pills.size(), 1);
  EXPECT_EQ(pills.first()->property("text"), QStringLiteral("Moved to trash"));
  EXPECT_DOUBLE_EQ(pills.first()->opacity(), 1);
  // Together with the 96 and 400 ms above, the second toast has had about 2.2 seconds since it was
  // shown.
  runFor(time, 1700);
  EXPECT_TRUE(toastPills(root()).isEmpty()) << "it leaves by itself";
}

// The reschedule dialog's calendar, in whatever zone the test runs: the day clicked is the day
// stored, from today on.
TEST_F(WindowInUseTest, TheDayClickedInTheCalendarIsTheDayStored) {
  const qint64 bread = idOf(QStringLiteral("Buy bread"));
  // One day after the base date of the 17th and one before it, so both directions are tried.
  for (const int day : {24, 16}) {
    SCOPED_TRACE(day);
    home.runCardAction(CardButton::Action::CustomTime, bread);
    QQuickItem* dateButton = shown(QStringLiteral("rescheduleDate"));
    ASSERT_NE(dateButton, nullptr);
    runFor(time, 300);
    clickOn(window.view(), dateButton);
    QQuickItem* base = shown(QStringLiteral("day-2026-12-17"));
    ASSERT_NE(base, nullptr);
    EXPECT_TRUE(base->property("isBase").toBool()) << "the base date is marked";
    QQuickItem* cell = shown(QStringLiteral("day-2026-12-%1").arg(day));
    ASSERT_NE(cell, nullptr);
    EXPECT_TRUE(cell->property("pickable").toBool());
    runFor(time, 300);
    // Pictures are saved only on request, into the directory that the variable names, as
    // calendar-24.png and calendar-16.png.
    if (qEnvironmentVariableIsSet("TICKVALE_TEST_PICTURES")) {
      window.grab().save(qEnvironmentVariable("TICKVALE_TEST_PICTURES") +
                         QStringLiteral("/calendar-%1.png").arg(day));
    }
    clickOn(window.view(), cell);
    // Only the day follows the click; the time is 7:00 in both rounds.
    EXPECT_EQ(home.reschedule()->target(), QDateTime(QDate(2026, 12, day), QTime(7, 0)));
    // Cancelling leaves the reminder as it was, so the next round finds the 17th marked as its
    // base date again.
    home.reschedule()->cancel();
    runFor(time, 300);
  }
}

}  // namespace
}  // namespace tickvale::testing
