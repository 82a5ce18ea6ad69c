/*
 * Checks what the tray shows for a given MenuState and what choosing a row sends. A test fills the
 * fixture's state, calls refresh() and reads the QMenu back as plain Row values; triggering an
 * action stands for a click, and TrayMenu's signals record its result. Many tests go by index: two
 * fixed rows, a separator, then the reminders from index 3. The icon tests render TrayIconContent
 * and look at the pixels, and the last two tests check the label and title helpers on plain
 * strings.
 */
#include <QMenu>
#include <QPainter>

#include <gtest/gtest.h>

#include "host/menu_row_title.h"
#include "host/status_item.h"
#include "host_test_support.h"

namespace tickvale {
namespace {

// A menu row as the user sees it: its text, whether it can be chosen, and whether it has an
// icon and a submenu.
struct Row {
  QString text;
  // The defaults fit an ordinary row, so expected lists need give only the text, or the text and
  // false for a disabled row.
  bool enabled = true;
  bool hasIcon = true;
  bool hasSubmenu = false;
  bool operator==(const Row&) const = default;
};

// googletest calls this to print a Row in a failure. hasIcon isn't printed, so two rows that look
// alike in the message may differ in their icon.
void PrintTo(const Row& row, std::ostream* out) {
  *out << (row.text.isEmpty() ? "----" : row.text.toStdString()) << (row.enabled ? "" : " [off]")
       << (row.hasSubmenu ? " >" : "");
}

// A fixed value stands for each separator, so the state Qt gives the separator's action never
// affects a comparison.
const Row kSeparator{QString(), true, false, false};

std::vector<Row> rowsOf(const QMenu& menu) {
  std::vector<Row> rows;
  for (QAction* action : menu.actions()) {
    rows.push_back(action->isSeparator()
                       ? kSeparator
                       : Row{action->text(), action->isEnabled(), !action->icon().isNull(),
                             action->menu() != nullptr});
  }
  return rows;
}

// Builds a complete reminder; the tests write malformed ones out by hand.
Value row(std::int64_t id, const QString& title, const char* due, bool overdue = false) {
  return Value::Map{{"id", id}, {"title", title}, {"due", due}, {"overdue", overdue}};
}

struct TrayMenuTest : ::testing::Test {
  // Declared before item, which is built with it, and so destroyed after it.
  TrayAvailability tray{QDBusConnection::sessionBus()};
  StatusItem item{QDBusConnection::sessionBus(), tray};
  MenuState state;

  QMenu& menu() { return *item.menu().menu(); }
};

TEST_F(TrayMenuTest, WithoutRemindersShowsTheDisabledNoActiveRow) {
  // The state carries no labels here, so the rows show their built-in texts.
  item.refresh(state);
  EXPECT_EQ(rowsOf(menu()), (std::vector<Row>{
                                {"Быстрое напоминание…"},
                                {"Открыть окно"},
                                kSeparator,
                                {"Нет активных напоминаний", false},
                                kSeparator,
                                {"Настройки…"},
                                {"Проверить обновления…"},
                                {"Выйти полностью"},
                            }));
  EXPECT_EQ(menu().actions()[0]->shortcut(), QKeySequence(QStringLiteral("Ctrl+N")));
  EXPECT_EQ(menu().actions().last()->shortcut(), QKeySequence(QStringLiteral("Ctrl+Q")));

  int quits = 0;
  QObject::connect(&item.menu(), &TrayMenu::quitChosen, [&] { ++quits; });
  menu().actions().last()->trigger();
  EXPECT_EQ(quits, 1);
}

TEST_F(TrayMenuTest, ReminderRowsAreCutByVisibleCharactersAndMalformedOnesSkipped) {
  // "é" written as e + combining accent is one character on screen but two in UTF-16.
  const QString accented = QStringLiteral("e\u0301");
  // 42 characters on screen but 84 UTF-16 units: a cut that counted units would shorten this
  // title.
  const QString title42 = accented.repeated(42);
  const QString title43 = QStringLiteral("👍").repeated(43);
  state.labels.insert(QStringLiteral("more"), QStringLiteral("Show all (12)"));
  state.labels.insert(QStringLiteral("overdue"), QStringLiteral("Просрочено"));
  // The third has no due and the fourth has its id as text, so both are skipped and five items
  // give three rows.
  state.items = {
      row(1, title42, "today 9:00"),
      row(2, title43, "yesterday", true),
      Value::Map{{"id", 3}, {"title", QStringLiteral("no due")}},
      Value::Map{{"id", QStringLiteral("4")}, {"title", QStringLiteral("x")}, {"due", "now"}},
      row(5, QStringLiteral("Tom & Jerry"), "Fri"),
  };
  item.refresh(state);

  const std::vector<Row> rows = rowsOf(menu());
  // Two fixed rows and a separator, three reminders, the "more" row, another separator and three
  // closing rows make 11.
  ASSERT_EQ(rows.size(), 11u);
  EXPECT_EQ(rows[3], (Row{title42 + QStringLiteral("  ·  today 9:00"), true, true, true}));
  // 43 characters are cut to 41 and an ellipsis, 42 in all. The due text is added afterwards and
  // doesn't count.
  EXPECT_EQ(rows[4].text, QStringLiteral("👍").repeated(41) + QStringLiteral("…  ·  yesterday"));
  EXPECT_EQ(rows[5].text, QStringLiteral("Tom && Jerry  ·  Fri")) << "& is no mnemonic";
  EXPECT_EQ(rows[6], (Row{"Show all (12)"}));
  EXPECT_EQ(rows[7], kSeparator);
  EXPECT_EQ(menu().actions()[4]->toolTip(), QStringLiteral("Просрочено"));
  // QMenu doesn't show the tooltips of its actions unless this is switched on.
  EXPECT_TRUE(menu().toolTipsVisible());
}

// The no-active row stands for an empty list, not for a list without usable rows. With one
// malformed item the two separators meet, and the menu has 2 + 2 + 3 = 7 rows.
TEST_F(TrayMenuTest, OnlyMalformedRowsShowNeitherRowsNorNoActive) {
  state.items = {Value::Map{{"id", 1}}};
  item.refresh(state);
  std::vector<Row> rows = rowsOf(menu());
  EXPECT_EQ(rows[2], kSeparator);
  EXPECT_EQ(rows[3], kSeparator);
  EXPECT_EQ(rows.size(), 7u);
}

TEST_F(TrayMenuTest, SubmenuRowsSendTheirActionsForTheirReminder) {
  state.items = {row(5, QStringLiteral("Call Bob"), "17:00")};
  item.refresh(state);
  QMenu* submenu = menu().actions()[3]->menu();
  ASSERT_NE(submenu, nullptr);
  EXPECT_EQ(rowsOf(*submenu), (std::vector<Row>{
                                  {"Открыть"},
                                  kSeparator,
                                  {"Готово"},
                                  kSeparator,
                                  {"+10 мин"},
                                  {"+1 час"},
                                  {"На вечер"},
                                  {"Завтра утром"},
                                  kSeparator,
                                  {"Удалить"},
                              }));

  std::vector<Value> sent;
  std::vector<std::int64_t> opened;
  QObject::connect(&item.menu(), &TrayMenu::reminderActionChosen,
                   [&](const Value& arguments) { sent.push_back(arguments); });
  QObject::connect(&item.menu(), &TrayMenu::openReminderChosen,
                   [&](std::int64_t id) { opened.push_back(id); });
  const QList<QAction*> actions = submenu->actions();
  // Indexes 1, 3 and 8 are separators. Index 0 opens the reminder through a signal of its own, so
  // seven triggers give one opened id and six sent actions.
  for (int index : {0, 2, 4, 5, 6, 7, 9}) actions[index]->trigger();
  EXPECT_EQ(opened, std::vector<std::int64_t>{5});
  const QStringList expected{"ACTION_DONE",    "ACTION_SNOOZE_10M", "ACTION_SNOOZE_1H",
                             "ACTION_EVENING", "ACTION_TOMORROW",   "ACTION_DELETE"};
  ASSERT_EQ(sent.size(), std::size_t(expected.size()));
  for (std::size_t index = 0; index < sent.size(); ++index) {
    // Exactly id and action: an extra key would fail here.
    EXPECT_EQ(sent[index].asMap()->size(), 2u);
    EXPECT_EQ(sent[index].intAt(QStringLiteral("id")), 5);
    EXPECT_EQ(sent[index].textAt(QStringLiteral("action")), expected[int(index)]);
  }
}

TEST_F(TrayMenuTest, AnOpenMenuStaysOpenAcrossRefreshesAndItsRowsStillAct) {
  state.items = {row(5, QStringLiteral("Call Bob"), "17:00"),
                 row(6, QStringLiteral("Pay"), "18:00")};
  item.refresh(state);
  // popup() returns at once, where exec() would block the test until the menu closed.
  menu().popup(QPoint(40, 40));
  ASSERT_TRUE(testing::waitUntil([&] { return menu().isVisible(); }));
  // Kept to compare by address later: equal text wouldn't show whether the action was replaced.
  QAction* callBob = menu().actions()[3];
  const QList<QAction*> before = menu().actions();

  EXPECT_FALSE(item.menu().update(state)) << "nothing changed, nothing touched";
  EXPECT_EQ(menu().actions(), before);

  // Reminder 6 goes, 7 comes in above, and 5 moves down with a new time. The kept action therefore
  // has to be found by the reminder's id, not by its position.
  state.items = {row(7, QStringLiteral("New"), "16:00"),
                 row(5, QStringLiteral("Call Bob"), "17:30", true)};
  item.refresh(state);
  testing::settle(50);
  EXPECT_TRUE(menu().isVisible());
  const std::vector<Row> rows = rowsOf(menu());
  // 2 + 1 rows above, two reminders, a separator and three rows below make 9.
  ASSERT_EQ(rows.size(), 9u);
  EXPECT_EQ(rows[3].text, QStringLiteral("New  ·  16:00"));
  EXPECT_EQ(rows[4].text, QStringLiteral("Call Bob  ·  17:30"));
  EXPECT_EQ(menu().actions()[4], callBob) << "the row under the pointer was replaced";

  std::vector<Value> sent;
  QObject::connect(&item.menu(), &TrayMenu::reminderActionChosen,
                   [&](const Value& arguments) { sent.push_back(arguments); });
  // Index 2 is the "done" row. Triggering it through the old pointer shows that the kept row still
  // acts for reminder 5 after its move.
  callBob->menu()->actions()[2]->trigger();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].intAt(QStringLiteral("id")), 5);
  menu().hide();
}

TEST_F(TrayMenuTest, NewLabelsReachTheRowsOfKeptReminders) {
  state.items = {row(5, QStringLiteral("Call Bob"), "17:00")};
  item.refresh(state);
  // Only labels change while the reminder stays the same, so an update that compared reminders
  // alone would leave the old text in the submenu.
  state.labels.insert(QStringLiteral("done"), QStringLiteral("Done"));
  state.labels.insert(QStringLiteral("quitApp"), QStringLiteral("Quit"));
  item.refresh(state);
  EXPECT_EQ(menu().actions()[3]->menu()->actions()[2]->text(), QStringLiteral("Done"));
  EXPECT_EQ(menu().actions().last()->text(), QStringLiteral("Quit"));
}

TEST_F(TrayMenuTest, IconAndTooltipFollowModeAndCounts) {
  // The mode picks symbol, count or both, and with no mode both appear. An overdue reminder
  // changes the symbol but isn't added to the number: 3 active and 2 overdue still show 3. A zero
  // is drawn in the icon but left out of the tooltip.
  const struct {
    const char* mode;  // null: App has not sent one yet
    std::int64_t active;
    std::int64_t overdue;
    TrayIconContent content;
    QString toolTip;
  } cases[] = {
      {"both", 3, 0, {"alarm", "3"}, "Tickvale — 3"},
      {"both", 3, 2, {"bell.badge.fill", "3"}, "Tickvale — 3"},
      {"bell", 0, 0, {"alarm", ""}, "Tickvale"},
      {"bell", 4, 1, {"bell.badge.fill", ""}, "Tickvale — 4"},
      {"count", 0, 0, {"", "0"}, "Tickvale"},
      {nullptr, 0, 0, {"alarm", "0"}, "Tickvale"},
  };
  for (const auto& testCase : cases) {
    SCOPED_TRACE(testCase.mode ? testCase.mode : "default");
    // A new state for each case, so the mode label of the case before can't linger.
    MenuState counts;
    if (testCase.mode) {
      counts.labels.insert(QStringLiteral("menuBarDisplay"), QString::fromLatin1(testCase.mode));
    }
    counts.activeCount = testCase.active;
    counts.overdueCount = testCase.overdue;
    item.refresh(counts);
    EXPECT_EQ(item.iconContent(), testCase.content);
    EXPECT_EQ(item.toolTip(), testCase.toolTip);
    EXPECT_FALSE(item.icon().isNull());
  }
}

// An icon can be non-null and still draw nothing, so this looks for one pixel that isn't fully
// transparent.
bool drawsSomething(const QIcon& icon) {
  const QImage image = icon.pixmap(16).toImage();
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      if (qAlpha(image.pixel(x, y)) > 0) return true;
    }
  }
  return false;
}

TEST_F(TrayMenuTest, EveryRowIconIsDrawnEvenWithoutAnIconTheme) {
  // An ordinary and an overdue reminder and the "more" row together bring up the kinds of row that
  // a filled menu has.
  state.items = {row(1, QStringLiteral("a"), "now"), row(2, QStringLiteral("b"), "then", true)};
  state.labels.insert(QStringLiteral("more"), QStringLiteral("More"));
  item.refresh(state);
  std::vector<QAction*> actions;
  for (QAction* action : menu().actions()) {
    actions.push_back(action);
    if (action->menu()) {
      for (QAction* inner : action->menu()->actions()) actions.push_back(inner);
    }
  }
  for (QAction* action : actions) {
    if (action->isSeparator()) continue;
    EXPECT_TRUE(drawsSomething(action->icon())) << action->text().toStdString();
  }
  // The no-active row never appears beside reminders, so it needs a refresh with an empty state.
  item.refresh(MenuState());
  EXPECT_TRUE(drawsSomething(menu().actions()[3]->icon())) << "the no-active row";
}

TEST(TrayIconContent, DrawsTheCountIntoTheImage) {
  const QImage bell = TrayIconContent{"alarm", ""}.render().pixmap(32).toImage();
  const QImage both = TrayIconContent{"alarm", "3"}.render().pixmap(32).toImage();
  const QImage count = TrayIconContent{"", "3"}.render().pixmap(32).toImage();
  // Both parts have to show: without the count, both would equal bell; without the symbol, it
  // would equal count.
  EXPECT_NE(bell, both);
  EXPECT_NE(count, both);
  EXPECT_NE(count.pixel(16, 16), qRgba(0, 0, 0, 0)) << "the number fills the middle";
}

// Whether the symbol, in the icon's upper part (the count's badge sits below), has pixels that
// stand out from a panel of this colour.
bool symbolReadsOn(const QImage& icon, const QColor& panel) {
  QImage composed(icon.size(), QImage::Format_ARGB32);
  // Transparent pixels take the panel's own colour and so never count as standing out.
  composed.fill(panel);
  QPainter painter(&composed);
  painter.drawImage(0, 0, icon);
  painter.end();
  const auto lightness = [](QRgb pixel) { return qGray(pixel) / 255.0; };
  int standingOut = 0;
  // The upper two fifths: 8 rows of a 22 pixel icon, 12 of a 32 pixel one.
  for (int y = 0; y < icon.height() * 2 / 5; ++y) {
    for (int x = 0; x < icon.width(); ++x) {
      // On the dark panel used below (0x24, about 0.14) a pixel needs a grey of at least 151 of
      // 255; on the light one (about 0.96) at most 130. No single grey meets both, so a symbol
      // that reads on both needs light and dark parts.
      if (std::abs(lightness(composed.pixel(x, y)) - panel.lightnessF()) >= 0.45) ++standingOut;
    }
  }
  // Half the width in pixels, 11 at size 22, so that a few stray ones aren't enough.
  return standingOut >= icon.width() / 2;
}

TEST(TrayIconContent, ADrawnSymbolReadsOnLightAndDarkPanels) {
  for (const TrayIconContent& content :
       {TrayIconContent{"alarm", "3"}, TrayIconContent{"bell.badge.fill", "12"}}) {
    for (const int size : {22, 32}) {
      SCOPED_TRACE(content.symbol.toStdString() + " " + std::to_string(size));
      const QImage icon = content.render().pixmap(size).toImage();
      EXPECT_TRUE(symbolReadsOn(icon, QColor(0x24, 0x24, 0x24))) << "dark panel";
      EXPECT_TRUE(symbolReadsOn(icon, QColor(0xf6, 0xf5, 0xf4))) << "light panel";
    }
  }
}

TEST(TrayIconContent, TheX11TrayGetsTheSymbolDrawnInThePanelsColourOrOutlined) {
  const QString savedTheme = QIcon::themeName();
  // The theme is set for the whole process, so the old one is put back at the end for the tests
  // that follow. The checks in between are EXPECTs, which don't leave the test early.
  QIcon::setThemeName(QStringLiteral("Adwaita"));
  const TrayIconContent symbolAlone{"alarm", ""};
  // No colour means that the panel's colour isn't known, so the symbol has to read on both kinds.
  const QImage outlined = symbolAlone.renderForX11Tray(std::nullopt).pixmap(22).toImage();
  EXPECT_TRUE(symbolReadsOn(outlined, QColor(0x24, 0x24, 0x24))) << "dark panel";
  EXPECT_TRUE(symbolReadsOn(outlined, QColor(0xf6, 0xf5, 0xf4))) << "light panel";

  const QColor panelText(0xee, 0xee, 0xec);
  const QImage tinted = symbolAlone.renderForX11Tray(panelText).pixmap(22).toImage();
  int inPanelColour = 0;
  int inOtherColours = 0;
  for (int y = 0; y < tinted.height(); ++y) {
    for (int x = 0; x < tinted.width(); ++x) {
      const QColor pixel = tinted.pixelColor(x, y);
      // Partly transparent pixels lie on smoothed edges, where rounding can shift the colour, so
      // only opaque ones are compared.
      if (pixel.alpha() < 255) continue;
      ++(pixel.rgb() == panelText.rgb() ? inPanelColour : inOtherColours);
    }
  }
  // An empty image would pass the check for other colours, so enough pixels of the right colour
  // are asked for first.
  EXPECT_GT(inPanelColour, 10);
  EXPECT_EQ(inOtherColours, 0) << "no outline on a panel whose colour is known";
  QIcon::setThemeName(savedTheme);
}

// QIcon::name() is empty for an icon that was drawn rather than taken from the theme, which tells
// the two ways of rendering apart.
TEST(TrayIconContent, ASymbolAloneGoesByItsNameSoThePanelColoursIt) {
  const QString savedTheme = QIcon::themeName();
  QIcon::setThemeName(QStringLiteral("Adwaita"));
  EXPECT_EQ(TrayIconContent({"alarm", ""}).render().name(), QStringLiteral("alarm-symbolic"));
  EXPECT_FALSE(TrayIconContent({"bell.badge.fill", ""}).render().name().isEmpty());
  EXPECT_TRUE(TrayIconContent({"alarm", "2"}).render().name().isEmpty()) << "a count is drawn";
  QIcon::setThemeName(savedTheme);
}

TEST(DBusMenuExporter, LabelsTurnQtMnemonicsIntoDBusMenuOnes) {
  // Qt marks a mnemonic with & and writes a literal one as &&; the D-Bus menu uses _ and __. In
  // "snake_case &_x" the first underscore doubles, the & becomes _ and the underscore after it
  // doubles too, giving ___x. A trailing & marks no letter and stays.
  const struct {
    const char* qt;
    const char* dbusMenu;
  } cases[] = {
      {"Settings…", "Settings…"},   {"Rock && roll", "Rock & roll"},
      {"&Quit", "_Quit"},           {"snake_case &_x", "snake__case ___x"},
      {"trailing &", "trailing &"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(DBusMenuExporter::dbusMenuLabel(QString::fromUtf8(c.qt)),
              QString::fromUtf8(c.dbusMenu))
        << c.qt;
  }
}

TEST(MenuRowTitle, CutsAtFortyTwoUserPerceivedCharacters) {
  EXPECT_EQ(MenuRowTitle::cut(QString(42, u'a')), QString(42, u'a'));
  // The ellipsis counts towards the limit: 43 letters become 41 and the ellipsis.
  EXPECT_EQ(MenuRowTitle::cut(QString(43, u'a')), QString(41, u'a') + QStringLiteral("…"));
  // A family emoji is one character made of seven code points.
  const QString family = QStringLiteral("👨‍👩‍👧‍👦");
  // Four emoji and three joiners take 11 UTF-16 units, so this title has 462 units and still fits.
  EXPECT_EQ(MenuRowTitle::cut(family.repeated(42)), family.repeated(42));
  EXPECT_EQ(MenuRowTitle::cut(QString()), QString());
}

}  // namespace
}  // namespace tickvale
