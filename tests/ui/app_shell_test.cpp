/*
 * Drives the staged window with clicks, keys and direct controller calls, and checks both ends of
 * each path: the reminders and settings held by the state controller, and the QML items on screen.
 * A test stages a window with chosen settings, shows it, and activates it before sending keys.
 * What changes within the call is checked at once; what needs the event loop, such as building
 * cards or store writes, is awaited with processEventsUntil. Where looks are animated, a stepped
 * driver moves time forward instead of the test waiting for it.
 */
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>

#include "process_events.h"
#include "staged_window.h"
#include "ui/home/home_screen_state.h"
#include "ui/qml_warning_count.h"
#include "ui/theme/tickvale_palette.h"
#include "ui_test_support.h"
#include "window_items.h"

namespace tickvale::testing {
namespace {

// How far apart two colours are, channel by channel.
int distance(const QColor& a, const QColor& b) {
  // The largest channel difference decides: (10, 20, 30) against (12, 25, 30) gives 5. Alpha is
  // not compared.
  return std::max({std::abs(a.red() - b.red()), std::abs(a.green() - b.green()),
                   std::abs(a.blue() - b.blue())});
}

TEST(AppShellTest, StyleChangeReachesTheWindowWithinOneFade) {
  // Declared before the window, so it is there when the window's animations begin and is destroyed
  // after the window.
  SteppedAnimationDriver time;
  StagedWindow window({.settings = {.brightnessMode = AppBrightnessMode::light,
                                    .visualStyle = AppVisualStyle::classic}});
  // The message is evaluated only when the assertion fails, so first() is never called on an empty
  // error list.
  ASSERT_TRUE(window.errors().isEmpty()) << window.errors().first().toString().toStdString();
  ASSERT_TRUE(window.showAndWait());
  // One pixel in from the top left corner, where the background should still have the gradient's
  // first colour; the limit of 2 per channel leaves room for the small step along the gradient.
  const QPoint corner(1, 1);
  const TickvalePalette before =
      TickvalePalette::forStyle(AppVisualStyle::classic, Brightness::light);
  const TickvalePalette after =
      TickvalePalette::forStyle(AppVisualStyle::cyberMono, Brightness::dark);
  EXPECT_LE(distance(window.grab().pixelColor(corner), before.backgroundGradient.from), 2);

  TickvaleAppState& controller = *window.app().state();
  // Brightness and style change in a single update, so one fade has to carry the window from the
  // light classic palette to the dark cyberMono one.
  controller._updateSettings(controller.settings().copyWith(
      {.brightnessMode = AppBrightnessMode::dark, .visualStyle = AppVisualStyle::cyberMono}));
  time.run(SteppedAnimationDriver::kOneFadeMs);
  EXPECT_LE(distance(window.grab().pixelColor(corner), after.backgroundGradient.from), 2);
  // The pixel gets a tolerance, but the theme must hold exactly the target palette once the fade
  // is over.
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
  // Counts dark pixels in a block 80 wide and 16 high, 1280 in all; each comparison adds 0 or 1.
  // An empty light strip would give a count near 0, and more than 20 is taken as lettering.
  for (int x = 150; x < 230; ++x) {
    for (int y = 6; y < 22; ++y) inkInTitle += image.pixelColor(x, y).lightness() < 128;
  }
  EXPECT_GT(inkInTitle, 20);
  // A grey or white pixel has equal red and blue, so a lead of 40 for blue shows that something
  // bluish was painted here and not just the toolbar's background.
  const QColor logo = image.pixelColor(30, 698);
  EXPECT_GT(logo.blue(), logo.red() + 40) << logo.name().toStdString();
}

TEST(AppShellTest, ClickingACardsCircleCompletesItInTheStore) {
  StagedWindow window({});
  ASSERT_TRUE(window.showAndWait());
  window.view().requestActivate();
  TickvaleAppState& controller = *window.app().state();
  // The id is copied before the click, because completing the reminder moves it out of the active
  // list.
  const qint64 id = controller.activeReminders().at(1).id;
  QQuickItem* card = nullptr;
  // The card is built by the event loop some time after the window shows, so the lookup is
  // repeated until it returns an item, which the assignment keeps for the steps below.
  ASSERT_TRUE(processEventsUntil([&] { return (card = cardOf(window.view().rootObject(), id)); }));
  QQuickItem* circle = completionCircleOf(card);
  ASSERT_NE(circle, nullptr);
  // mouseClick takes window coordinates, so the circle's centre is mapped from the item's own
  // coordinates to the scene.
  const QPoint centre =
      circle->mapToScene(QPointF(circle->width() / 2, circle->height() / 2)).toPoint();
  QTest::mouseClick(&window.view(), Qt::LeftButton, {}, centre);
  // Checked without processing events: the click itself has to mark the card as leaving by
  // completion, before the list catches up.
  EXPECT_EQ(card->property("exitKind").toString(), QStringLiteral("complete"));
  EXPECT_EQ(window.app().home().selectedId(), std::nullopt) << "the circle's click is its own";
  // The completed list is read again on each pass, as the reminder arrives there through the event
  // loop.
  ASSERT_TRUE(processEventsUntil([&] {
    const auto& done = controller.completedReminders();
    return std::any_of(done.begin(), done.end(), [id](const Reminder& r) { return r.id == id; });
  }));
  EXPECT_TRUE(processEventsUntil([&] { return !cardOf(window.view().rootObject(), id); }))
      << "the card has left the active section";
}

// The section's heading just above a row of the home list.
QString headingAbove(const HomeListModel& model, int row) {
  // Walks upwards from the row before the given one and stops at the nearest heading. With a
  // heading at 0 and cards at 1 and 2, row 2 looks at 1, then 0, and returns the text of 0. Row 0,
  // or a row with no heading above it, gives an empty string.
  for (int above = row - 1; above >= 0; --above) {
    const QModelIndex index = model.index(above);
    if (index.data(HomeListModel::KindRole).toInt() == int(HomeRow::Kind::Heading)) {
      return index.data(HomeListModel::TextRole).toString();
    }
  }
  return {};
}

TEST(AppShellTest, ALineTypedAndEnteredBecomesACardInItsGroup) {
  StagedWindow window({.settings = {.lang = AppLang::ru}});
  ASSERT_TRUE(window.showAndWait());
  window.view().requestActivate();
  // Keys reach the focused item only while the window is active, so typing waits for the
  // activation.
  ASSERT_TRUE(processEventsUntil([&] { return window.view().isActive(); }));
  TickvaleAppState& controller = *window.app().state();
  HomeScreenState& home = window.app().home();

  typeInto(window.view(), QStringLiteral("купить хлеб завтра в 7"));
  // While typing, the whole line stays as entered; the time is split off from the title when
  // Return creates the reminder.
  EXPECT_EQ(home.composerText(), QStringLiteral("купить хлеб завтра в 7"));
  QTest::keyClick(&window.view(), Qt::Key_Return);

  // The reminder is looked up by its bare title: "завтра в 7" must have been taken out of the text
  // and turned into the due time.
  const auto created =
      std::find_if(controller.activeReminders().begin(), controller.activeReminders().end(),
                   [](const Reminder& r) { return r.text == QStringLiteral("купить хлеб"); });
  ASSERT_NE(created, controller.activeReminders().end());
  // The staged day is 16 December 2026, so "завтра в 7" means the 17th at 07:00 local time.
  EXPECT_EQ(created->dueAt, QDateTime(QDate(2026, 12, 17), QTime(7, 0)).toMSecsSinceEpoch());
  const int row = home.list()->rowOfReminder(created->id);
  ASSERT_GE(row, 0);
  EXPECT_EQ(headingAbove(*home.list(), row), QStringLiteral("ЗАВТРА"));
  // Creating puts a banner at row 0. The card's row is therefore asked from the model by id and
  // not assumed from a position.
  EXPECT_EQ(home.list()->index(0).data(HomeListModel::KindRole).toInt(),
            int(HomeRow::Kind::CreatedBanner));
  EXPECT_TRUE(home.composerText().isEmpty());
  QQuickItem* card = nullptr;
  // Being in the model is not enough: the list must also build a card for the new row and show it.
  EXPECT_TRUE(processEventsUntil([&] {
    return (card = cardOf(window.view().rootObject(), created->id)) && card->isVisible();
  })) << "the new card is built on screen";
}

TEST(AppShellTest, EscapeThenTypingComposes) {
  StagedWindow window({});
  ASSERT_TRUE(window.showAndWait());
  window.view().requestActivate();
  ASSERT_TRUE(processEventsUntil([&] { return window.view().isActive(); }));
  HomeScreenState& home = window.app().home();
  home.toggleSearch();
  // Gives the search field time to take the focus, which is checked next.
  processEventsFor(50);
  ASSERT_NE(window.view().activeFocusItem(), nullptr);
  EXPECT_EQ(window.view().activeFocusItem()->objectName(), QStringLiteral("searchField"));
  QTest::keyClick(&window.view(), Qt::Key_Escape);
  EXPECT_FALSE(home.searchOpen());
  // Nothing is clicked between Escape and typing, so the letters arrive only if closing the search
  // hands the keys back to the composer.
  typeInto(window.view(), QStringLiteral("tea"));
  EXPECT_EQ(home.composerText(), QStringLiteral("tea"));
}

TEST(AppShellTest, ARevealScrollsACardFarDownTheListIntoView) {
  StagedWindow window({});
  TickvaleAppState& controller = *window.app().state();
  // Two days in milliseconds plus n minutes puts the new reminders behind the seeded ones, in the
  // order they are made, so the last one created is also the last in the active list.
  const qint64 day = 86'400'000;
  for (int n = 1; n <= 40; ++n) {
    controller._createReminder(window.clock().nowMs() + 2 * day + n * 60'000,
                               QStringLiteral("later %1").arg(n));
  }
  const qint64 last = controller.activeReminders().back().id;
  ASSERT_TRUE(window.showAndWait());
  // Guards the test itself: if the card were already built before the reveal, finding it
  // afterwards would prove nothing.
  ASSERT_EQ(cardOf(window.view().rootObject(), last), nullptr) << "far below the viewport";

  // Opening a reminder through the controller has to select it in the home screen and scroll the
  // list until its card is built.
  controller._handleOpenReminder(last);
  QQuickItem* card = nullptr;
  ASSERT_TRUE(
      processEventsUntil([&] { return (card = cardOf(window.view().rootObject(), last)); }));
  EXPECT_EQ(window.app().home().selectedId(), last);
  const qreal height = window.view().height();
  // The position is measured again on each pass, since the card may be built while the list is
  // still moving. Both its top and its bottom edge must lie inside the window.
  EXPECT_TRUE(processEventsUntil([&] {
    const qreal top = card->mapToScene(QPointF(0, 0)).y();
    return top > 0 && top + card->height() < height;
  })) << "the card ends up on screen";
}

TEST(AppShellTest, FlickingThroughALongListBuildsOnlyTheRowsNearTheViewport) {
  StagedWindow window({});
  TickvaleAppState& controller = *window.app().state();
  for (int n = 1; n <= 150; ++n) {
    controller._createReminder(window.clock().nowMs() + 2 * 86'400'000 + n * 60'000,
                               QStringLiteral("later %1").arg(n));
  }
  ASSERT_TRUE(window.showAndWait());
  auto* list = window.view().rootObject()->findChild<QQuickItem*>(QStringLiteral("reminderList"));
  ASSERT_NE(list, nullptr);
  ASSERT_TRUE(processEventsUntil([list] { return list->property("count").toInt() > 0; }))
      << "the rows come after the first frame";
  // A list view parents its built rows to its content item, so the number of children there tells
  // how many rows exist at the moment.
  QQuickItem* content = list->property("contentItem").value<QQuickItem*>();
  // The viewport and the cache above and below it, filled with the shortest rows there are.
  const qreal reach = list->height() + 2 * list->property("cacheBuffer").toReal();
  // With a height of 600 and a cache of 300 on each side, reach is 1200 and the bound 1200 / 24 +
  // 4 = 54, far fewer than the 150 reminders. The 4 spare items allow for rows cut by the edges
  // and for the list's own helpers.
  const int bound = static_cast<int>(reach / 24) + 4;
  int mostBuilt = 0;
  while (!list->property("atYEnd").toBool()) {
    // Each step moves by 0.7 of the height, so neighbouring views overlap by 30 percent. The
    // position is set directly and may pass the end, which also ends the loop.
    list->setProperty("contentY", list->property("contentY").toReal() + list->height() * 0.7);
    processEventsFor(5);
    // The peak is recorded after each step; a count taken only at the end would miss rows that
    // piled up on the way and were released later.
    mostBuilt = std::max(mostBuilt, static_cast<int>(content->childItems().size()));
  }
  // Without this lower limit, a list that built nothing would pass the check below.
  EXPECT_GT(mostBuilt, 5) << "cards were built";
  EXPECT_LE(mostBuilt, bound) << "of " << window.app().home().list()->rowCount() << " rows";
}

TEST(AppShellTest, CustomTimeTypedAndEnteredReschedulesTheReminder) {
  StagedWindow window({.settings = {.lang = AppLang::ru}});
  ASSERT_TRUE(window.showAndWait());
  window.view().requestActivate();
  ASSERT_TRUE(processEventsUntil([&] { return window.view().isActive(); }));
  TickvaleAppState& controller = *window.app().state();
  HomeScreenState& home = window.app().home();
  const qint64 id = controller.activeReminders().at(1).id;

  home.runCardAction(CardButton::Action::CustomTime, id);
  auto* field =
      window.view().rootObject()->findChild<QQuickItem*>(QStringLiteral("rescheduleField"));
  ASSERT_NE(field, nullptr);
  // The dialog's field has to own the focus first, or the typed text would go elsewhere.
  ASSERT_TRUE(processEventsUntil([&] { return field->hasActiveFocus(); }));
  typeInto(window.view(), QStringLiteral("завтра в 9"));
  QTest::keyClick(&window.view(), Qt::Key_Return);

  // Tomorrow is 17 December on the staged clock. The reminder is fetched again by id, as saving
  // may change its place in the list.
  EXPECT_EQ(controller.reminder(id)->dueAt,
            QDateTime(QDate(2026, 12, 17), QTime(9, 0)).toMSecsSinceEpoch());
  EXPECT_FALSE(home.dialogOpen());
  EXPECT_EQ(home.toast()->text(), QStringLiteral("Перенесено: завтра в 09:00"));
  // The dialog is closed without a click on the home screen, so this letter shows whether focus
  // went back there.
  typeInto(window.view(), QStringLiteral("x"));
  EXPECT_EQ(home.composerText(), QStringLiteral("x")) << "keys reach the screen again";
}

TEST(AppShellTest, CtrlCommaOpensTheSettingsWhereALanguageChoiceReachesTheWindow) {
  StagedWindow window({});
  ASSERT_TRUE(window.showAndWait());
  window.view().requestActivate();
  ASSERT_TRUE(processEventsUntil([&] { return window.view().isActive(); }));
  HomeScreenState& home = window.app().home();

  QTest::keyClick(&window.view(), Qt::Key_Comma, Qt::ControlModifier);
  ASSERT_TRUE(processEventsUntil([&] { return home.settingsDialog()->shown(); }));
  auto* languages =
      window.view().rootObject()->findChild<QQuickItem*>(QStringLiteral("languageChoice"));
  ASSERT_NE(languages, nullptr);
  // The width is awaited too, because the click position below is computed from it and would be
  // wrong before the layout.
  ASSERT_TRUE(processEventsUntil([&] { return languages->isVisible() && languages->width() > 0; }));
  // The third segment: "Français".
  const QPointF french =
      languages->mapToScene(QPointF(languages->width() * 5 / 6, languages->height() / 2));
  // With three equal segments the middle of the third lies at 5/6 of the width: 250 for a control
  // 300 wide.
  QTest::mouseClick(&window.view(), Qt::LeftButton, {}, french.toPoint());

  EXPECT_EQ(window.app().state()->settings().lang, AppLang::fr);
  EXPECT_EQ(home.activeTabLabel(), QStringLiteral("Actifs (4)"));
  EXPECT_EQ(window.app().shell().languageCode(), QStringLiteral("fr"));
  // The host is told through its channel, so this is awaited. Only the latest call counts: earlier
  // ones may still carry the English labels.
  ASSERT_TRUE(processEventsUntil([&] {
    const auto menus = window.hostCallsNamed(QStringLiteral("updateMenuBar"));
    return !menus.empty() &&
           menus.back().arguments["labels"]["settings"] == Value(QStringLiteral("Paramètres…"));
  })) << "the tray menu speaks French too";
}

TEST(AppShellTest, GenerateAsksBeforeReplacingAKeyAndCancelKeepsIt) {
  // The sync that a new key switches on goes to a closed loopback port.
  StagedWindow window({.settings = {.syncServerUrl = QStringLiteral("http://127.0.0.1:9/sync"),
                                    .syncKey = QStringLiteral("kept-key-0123456789abc")}});
  ASSERT_TRUE(window.showAndWait());
  window.view().requestActivate();
  ASSERT_TRUE(processEventsUntil([&] { return window.view().isActive(); }));
  SettingsDialogState& dialog = *window.app().home().settingsDialog();
  dialog.open(false);
  QQuickItem* root = window.view().rootObject();
  // Looks the item up by name on each pass, because a button may not exist until an earlier click
  // brings it up, and clicks its centre once it is visible and has a width. Returns false without
  // clicking if that does not happen in time.
  const auto clickOn = [&](const QString& name) {
    QQuickItem* item = nullptr;
    if (!processEventsUntil([&] {
          item = root->findChild<QQuickItem*>(name);
          return item && item->isVisible() && item->width() > 0;
        })) {
      return false;
    }
    QTest::mouseClick(&window.view(), Qt::LeftButton, {},
                      item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint());
    return true;
  };

  // The first round ends in Cancel and must leave the key as it was; the second is confirmed and
  // must replace it. Doing both in one dialog also shows that a cancelled question can be asked
  // again.
  ASSERT_TRUE(clickOn(QStringLiteral("generateKey")));
  ASSERT_TRUE(clickOn(QStringLiteral("cancelGenerate"))) << "Generate asks first";
  EXPECT_EQ(dialog.key(), QStringLiteral("kept-key-0123456789abc"));
  ASSERT_TRUE(clickOn(QStringLiteral("generateKey")));
  ASSERT_TRUE(clickOn(QStringLiteral("confirmGenerate")));
  EXPECT_NE(dialog.key(), QStringLiteral("kept-key-0123456789abc"));
  dialog.close();
}

TEST(AppShellTest, TheStyleMenuStoresTheChosenStyle) {
  StagedWindow window({.settings = {.visualStyle = AppVisualStyle::classic}});
  ASSERT_TRUE(window.showAndWait());
  window.view().requestActivate();
  QQuickItem* root = window.view().rootObject();
  auto* button = root->findChild<QQuickItem*>(QStringLiteral("styleMenuButton"));
  ASSERT_NE(button, nullptr);
  // The click lands 16 by 16 inside the button's top left corner, not at its centre.
  QTest::mouseClick(&window.view(), Qt::LeftButton, {},
                    button->mapToScene(QPointF(16, 16)).toPoint());
  QQuickItem* editorial = nullptr;
  // The search starts at the window's content item, above the root item, because an open menu is
  // placed in the window's overlay and not inside the root.
  ASSERT_TRUE(processEventsUntil([&] {
    editorial =
        window.view().contentItem()->findChild<QQuickItem*>(QStringLiteral("styleEntry-editorial"));
    return editorial && editorial->isVisible() && editorial->height() > 0;
  }));
  // Lets the menu's opening finish, so that the entry no longer moves when its centre is worked
  // out for the click.
  processEventsFor(300);
  // A picture is saved only when the variable names a directory; it must exist already, as saving
  // an image does not create it.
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
    // Made before the window and anew for each brightness, so that warnings raised while the QML
    // loads are counted and none carry over from the other mode.
    QmlWarningCount warnings;
    SteppedAnimationDriver time;
    StagedWindow window(
        {.settings = {.brightnessMode = mode, .visualStyle = AppVisualStyle::editorial},
         .page = StageOptions::Page::controlsGallery});
    ASSERT_TRUE(window.errors().isEmpty()) << window.errors().first().toString().toStdString();
    ASSERT_TRUE(window.showAndWait());
    // A second of stepped time runs the animated effects, so warnings from their later frames are
    // counted as well as those from loading.
    time.run(1000);
    EXPECT_EQ(warnings.count(), 0);
  }
}

}  // namespace
}  // namespace tickvale::testing
