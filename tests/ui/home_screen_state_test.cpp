/*
 * Works a HomeScreenState through its public calls and checks the tabs, list, selection, toast and
 * signals that follow. The reminders live in the TickvaleAppState controller, so a test acts on
 * the screen state and looks for the effect in the controller, or the other way round. Completing,
 * restoring and trashing reach the controller after a delay, and those tests run the event loop
 * until its lists have changed. The staged clock decides what is overdue or today and moves when a
 * test advances it.
 */
#include <QSignalSpy>

#include <algorithm>

#include <gtest/gtest.h>

#include "process_events.h"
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

// Looks through all four lists, so a reminder is still found after it was completed or trashed.
// Returns 0 when no list holds the text; of several equal texts the first one found wins.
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
  // The window supplies the store, clock and theme, and must outlive the state built on them. That
  // state is a separate object, not the window's own home().
  StagedWindow window{{}};
  TickvaleAppState& controller = *window.app().state();
  HomeScreenState state{controller, window.clock(), window.app().theme()};
};

TEST_F(HomeScreenStateTest, ShowsTheActiveSectionAndTheStatusLine) {
  EXPECT_EQ(state.tabName(), QStringLiteral("active"));
  // Five headings, for overdue, today, tomorrow, later and notes, with one card under each. The
  // later count of 2 is tomorrow's card and the later one together, and the note is not among the
  // 4 of the tab label.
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
  // The leading space and the capitals do not matter, and a heading goes when the filter leaves no
  // card under it.
  EXPECT_EQ(keys(*state.list()),
            (QStringList{"heading:tomorrow",
                         QStringLiteral("card:%1").arg(idOf(controller, "Buy bread"))}));
  EXPECT_EQ(state.activeTabLabel(), QStringLiteral("Active (4)"));
  EXPECT_EQ(state.overdueCount(), 1);

  state.setSearchText(QStringLiteral("nothing like it"));
  ASSERT_EQ(state.list()->rowCount(), 1);
  EXPECT_EQ(state.list()->index(0).data(HomeListModel::KindRole).toInt(),
            int(HomeRow::Kind::Empty));
}

TEST_F(HomeScreenStateTest, GoBackUndoesOneThingAtATime) {
  QSignalSpy composerFocus(&state, &HomeScreenState::composerFocusRequested);
  state.selectTab(QStringLiteral("completed"));
  state.toggleSelection(idOf(controller, "Send the report"));
  state.toggleSearch();
  state.setSearchText(QStringLiteral("report"));
  state.setComposerText(QStringLiteral("draft"));
  state.openDraft();

  // From here each step back removes one layer, in a fixed order: the draft, the search with its
  // text, the selection, the tab, and last the composer text, which survives until the active tab
  // is reached. The sixth call finds nothing and returns false.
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
  // A selection outlives a tab change even though its card is not in the list now shown; toggling
  // the trash drops it.
  EXPECT_EQ(state.selectedId(), mum);
  state.toggleTrash();
  EXPECT_EQ(state.tabName(), QStringLiteral("trash"));
  EXPECT_EQ(state.selectedId(), std::nullopt);
  EXPECT_EQ(state.list()->index(0).data(HomeListModel::KindRole).toInt(),
            int(HomeRow::Kind::ClearTrash));
  state.toggleTrash();
  EXPECT_EQ(state.tabName(), QStringLiteral("active"));
}

TEST_F(HomeScreenStateTest, TheTrashButtonShowsAFilledBinWhileTheTrashIsOpen) {
  EXPECT_EQ(state.trashGlyph(), LineIcon::Glyph::Bin);
  EXPECT_EQ(state.emptyGlyph(), LineIcon::Glyph::Clock);
  state.toggleTrash();
  EXPECT_EQ(state.trashGlyph(), LineIcon::Glyph::BinFilled);
  EXPECT_EQ(state.emptyGlyph(), LineIcon::Glyph::Bin) << "an empty trash shows a bin";
}

TEST_F(HomeScreenStateTest, NotificationsReachOnlyWhatChanged) {
  QSignalSpy view(&state, &HomeScreenState::viewChanged);
  QSignalSpy lists(&state, &HomeScreenState::listsChanged);
  QSignalSpy settings(&state, &HomeScreenState::settingsChanged);
  QSignalSpy sync(&state, &HomeScreenState::syncChanged);
  state.setSearchText(QStringLiteral("c"));
  state.setSearchText(QStringLiteral("ca"));
  // This count has to stand at 2 to the end of the test: neither settings change may touch the
  // view.
  EXPECT_EQ(view.count(), 2);
  EXPECT_EQ(lists.count() + settings.count() + sync.count(), 0) << "typing rewrites the view alone";

  controller._updateSettings(controller.settings().copyWith({.lang = AppLang::fr}));
  EXPECT_EQ(settings.count(), 1);
  EXPECT_EQ(sync.count(), 1) << "the sync tooltip speaks French";
  EXPECT_EQ(state.syncToolTip(), QStringLiteral("Synchro désactivée"));
  controller._updateSettings(controller.settings().copyWith({.soundEnabled = false}));
  EXPECT_EQ(settings.count(), 1) << "a setting the screen does not show";
  EXPECT_EQ(sync.count(), 1);
  EXPECT_EQ(view.count(), 2);
}

TEST_F(HomeScreenStateTest, SelectionReachesOnlyTheCardsItTouches) {
  const qint64 mum = idOf(controller, "Call mum");
  QSignalSpy changes(state.list(), &QAbstractItemModel::dataChanged);
  state.toggleSelection(mum);
  ASSERT_EQ(changes.count(), 1);
  // The first argument of dataChanged is the changed row. The index can be read again below
  // because selecting moves no rows.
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

bool contains(const std::vector<Reminder>& list, qint64 id) {
  return std::any_of(list.begin(), list.end(), [id](const Reminder& r) { return r.id == id; });
}

// An empty result means the card is listed and not leaving, while the marker text means it has no
// row, so the two cannot be mistaken for each other.
QString exitKindOf(const HomeListModel& model, qint64 id) {
  for (int row = 0; row < model.rowCount(); ++row) {
    const QModelIndex index = model.index(row);
    if (index.data(HomeListModel::ReminderIdRole).toLongLong() == id) {
      return index.data(HomeListModel::ExitKindRole).toString();
    }
  }
  return QStringLiteral("(gone)");
}

TEST_F(HomeScreenStateTest, DoneTwiceCompletesOnceAfterTheCardHasLeft) {
  const qint64 mum = idOf(controller, "Call mum");
  state.toggleSelection(mum);
  state.actions()->complete(mum);
  // The card is already leaving, so this call must neither show a second toast nor complete the
  // reminder again.
  state.actions()->complete(mum);
  EXPECT_EQ(state.selectedId(), std::nullopt);
  EXPECT_EQ(exitKindOf(*state.list(), mum), QStringLiteral("complete"));
  EXPECT_EQ(state.toast()->text(), QStringLiteral("Done!"));
  EXPECT_EQ(state.toast()->tone(), QStringLiteral("success"));
  EXPECT_EQ(state.toast()->seq(), 1) << "the second click does nothing";
  // 700 ms is still inside the 840 ms the card takes to leave, so the store must not have changed
  // yet. The wait after it lasts until the reminder arrives among the completed.
  processEventsFor(700);
  EXPECT_TRUE(contains(controller.activeReminders(), mum)) << "not before 520 + 320 ms";
  ASSERT_TRUE(processEventsUntil([&] { return contains(controller.completedReminders(), mum); }));
  EXPECT_EQ(exitKindOf(*state.list(), mum), QStringLiteral("(gone)"));
  EXPECT_TRUE(state.actions()->exitKinds().isEmpty());
}

TEST_F(HomeScreenStateTest, RestoringACompletedReminderDuesItAQuarterHourAfterTheClick) {
  const qint64 report = idOf(controller, "Send the report");
  const qint64 clickedAt = window.clock().nowMs();
  state.actions()->restoreCompleted(report);
  EXPECT_EQ(state.toast()->text(), QStringLiteral("Moved to today at 10:15"));
  // The clock moves on between the click and the write. The due time must still be 10:15, a
  // quarter hour from the click and in line with the toast, and not slip to 10:20.
  window.clock().advanceMs(5 * 60'000);
  ASSERT_TRUE(processEventsUntil([&] { return contains(controller.activeReminders(), report); }));
  const auto restored =
      std::find_if(controller.activeReminders().begin(), controller.activeReminders().end(),
                   [report](const Reminder& r) { return r.id == report; });
  EXPECT_EQ(restored->dueAt, clickedAt + 15 * 60'000);
}

TEST_F(HomeScreenStateTest, SnoozeActsAtOnceAndTheNextToastReplacesTheLast) {
  const qint64 bread = idOf(controller, "Buy bread");
  state.toggleSelection(bread);
  state.actions()->snooze(bread, 15);
  EXPECT_EQ(state.selectedId(), std::nullopt);
  // Nothing waits before the list is read, because a snooze is written without the delay of a
  // leaving card. Rows 0 to 2 are then the overdue heading, its card and the today heading, which
  // puts the snoozed card at row 3.
  EXPECT_EQ(state.toast()->text(), QStringLiteral("Moved to today at 10:15"));
  EXPECT_EQ(state.list()->index(3).data(HomeListModel::ReminderIdRole).toLongLong(), bread)
      << "due in 15 minutes, it is now the first of today";

  state.actions()->moveToTrash(idOf(controller, "Pay the rent"));
  EXPECT_EQ(state.toast()->seq(), 2);
  EXPECT_EQ(state.toast()->text(), QStringLiteral("Moved to trash"));
  EXPECT_EQ(state.toast()->tone(), QStringLiteral("danger"));
  // The id can be looked up again on each try, since idOf searches the trash as well as the active
  // list.
  ASSERT_TRUE(processEventsUntil(
      [&] { return contains(controller.trashedReminders(), idOf(controller, "Pay the rent")); }));
  EXPECT_TRUE(processEventsUntil([&] { return !state.toast()->shown(); }, 2500))
      << "the toast leaves by itself";
}

TEST_F(HomeScreenStateTest, TheDeleteKeyTrashesAsTheButtonDoesAndSparesTheTrash) {
  const qint64 rent = idOf(controller, "Pay the rent");
  state.deleteCard(rent);
  EXPECT_EQ(state.toast()->text(), QStringLiteral("Moved to trash"));
  ASSERT_TRUE(processEventsUntil([&] { return contains(controller.trashedReminders(), rent); }));

  state.toggleTrash();
  // The counter goes up with a new toast, so an equal value after the second delete shows that
  // none appeared.
  const int toasts = state.toast()->seq();
  state.deleteCard(rent);
  processEventsFor(600);
  EXPECT_EQ(state.toast()->seq(), toasts) << "nothing is deleted for good by a key";
  EXPECT_TRUE(contains(controller.trashedReminders(), rent));
}

}  // namespace
}  // namespace tickvale::testing
