#include <QSignalSpy>

#include <gtest/gtest.h>

#include "staged_window.h"
#include "ui/home/home_screen_state.h"

namespace tickvale::testing {
namespace {

QStringList keys(const HomeListModel& model) {
  QStringList result;
  for (int row = 0; row < model.rowCount(); ++row) {
    result.append(model.index(row).data(HomeListModel::KeyRole).toString());
  }
  return result;
}

qint64 idOf(const TickvaleAppState& controller, const QString& text) {
  for (const auto* list : {&controller.activeReminders(), &controller.completedReminders(),
                           &controller.trashedReminders(), &controller.notes()}) {
    for (const Reminder& reminder : *list) {
      if (reminder.text == text) return reminder.id;
    }
  }
  return 0;
}

// The seeded store: one overdue, one today, one tomorrow, one later, a note, a done reminder
// and one in the trash, at 10:00 on a Wednesday.
class HomeScreenStateTest : public ::testing::Test {
 protected:
  StagedWindow window{{}};
  TickvaleAppState& controller = *window.app().state();
  HomeScreenState state{controller, window.clock()};
};

TEST_F(HomeScreenStateTest, ShowsTheActiveSectionAndTheStatusLine) {
  EXPECT_EQ(state.tabName(), QStringLiteral("active"));
  EXPECT_EQ(state.list()->rowCount(), 10);
  EXPECT_EQ(state.list()->index(0).data(HomeListModel::TextRole).toString(),
            QStringLiteral("OVERDUE"));
  EXPECT_EQ(state.overdueCount(), 1);
  EXPECT_EQ(state.todayCount(), 1);
  EXPECT_EQ(state.laterCount(), 2);
  EXPECT_EQ(state.statusToolTip(),
            QStringLiteral("1 overdue\n1 today\n2 later\n1 note\nnext in 7 h"));
  EXPECT_EQ(state.activeTabLabel(), QStringLiteral("Active (4)"));
  EXPECT_EQ(state.completedTabLabel(), QStringLiteral("Completed (1)"));
  EXPECT_EQ(state.trashToolTip(), QStringLiteral("Trash (1)"));
}

TEST_F(HomeScreenStateTest, SearchFiltersTheSectionButNotTheTotals) {
  state.toggleSearch();
  state.setSearchText(QStringLiteral(" BREAD"));
  EXPECT_EQ(keys(*state.list()),
            (QStringList{"heading:tomorrow",
                         QStringLiteral("card:%1").arg(idOf(controller, "Buy bread"))}));
  EXPECT_EQ(state.activeTabLabel(), QStringLiteral("Active (4)"));
  EXPECT_EQ(state.overdueCount(), 1);

  state.setSearchText(QStringLiteral("nothing like it"));
  ASSERT_EQ(state.list()->rowCount(), 1);
  EXPECT_EQ(state.list()->index(0).data(HomeListModel::KindRole).toString(),
            QStringLiteral("empty"));
}

TEST_F(HomeScreenStateTest, GoBackUndoesOneThingAtATime) {
  QSignalSpy composerFocus(&state, &HomeScreenState::composerFocusRequested);
  state.selectTab(QStringLiteral("completed"));
  state.toggleSelection(idOf(controller, "Send the report"));
  state.toggleSearch();
  state.setSearchText(QStringLiteral("report"));
  state.setComposerText(QStringLiteral("draft"));
  state.openDraft();

  ASSERT_TRUE(state.goBack());
  EXPECT_FALSE(state.draftOpen());
  ASSERT_TRUE(state.goBack());
  EXPECT_FALSE(state.searchOpen());
  EXPECT_TRUE(state.searchText().isEmpty());
  EXPECT_EQ(composerFocus.count(), 2) << "opening the draft and closing search";
  ASSERT_TRUE(state.goBack());
  EXPECT_EQ(state.selectedId(), std::nullopt);
  ASSERT_TRUE(state.goBack());
  EXPECT_EQ(state.tabName(), QStringLiteral("active"));
  ASSERT_TRUE(state.goBack()) << "on the active tab, the composer's text goes";
  EXPECT_TRUE(state.composerText().isEmpty());
  EXPECT_FALSE(state.goBack()) << "nothing left: Escape goes on to the window";
}

TEST_F(HomeScreenStateTest, TrashButtonSwitchesAndClearsTheSelectionTabsDoNot) {
  const qint64 mum = idOf(controller, "Call mum");
  state.toggleSelection(mum);
  state.selectTab(QStringLiteral("completed"));
  EXPECT_EQ(state.selectedId(), mum);
  state.toggleTrash();
  EXPECT_EQ(state.tabName(), QStringLiteral("trash"));
  EXPECT_EQ(state.selectedId(), std::nullopt);
  EXPECT_EQ(state.list()->index(0).data(HomeListModel::KindRole).toString(),
            QStringLiteral("clearTrash"));
  state.toggleTrash();
  EXPECT_EQ(state.tabName(), QStringLiteral("active"));
}

TEST_F(HomeScreenStateTest, SelectionReachesOnlyTheCardsItTouches) {
  const qint64 mum = idOf(controller, "Call mum");
  QSignalSpy changes(state.list(), &QAbstractItemModel::dataChanged);
  state.toggleSelection(mum);
  ASSERT_EQ(changes.count(), 1);
  const QModelIndex card = changes.first().first().value<QModelIndex>();
  EXPECT_EQ(card.data(HomeListModel::ReminderIdRole).toLongLong(), mum);
  EXPECT_TRUE(card.data(HomeListModel::SelectedRole).toBool());
  state.toggleSelection(mum);
  EXPECT_FALSE(card.data(HomeListModel::SelectedRole).toBool());
}

TEST_F(HomeScreenStateTest, GroupsFollowTheClock) {
  window.clock().advanceMs(8 * 3'600'000);  // 18:00: "Call mum" at 17:00 is overdue now
  controller._reloadFromDb();
  EXPECT_EQ(state.overdueCount(), 2);
  EXPECT_EQ(state.todayCount(), 0);
}

}  // namespace
}  // namespace tickvale::testing
