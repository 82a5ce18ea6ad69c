/*
 * Drives the composer, the one-line field for new reminders, and the home screen state around it,
 * without building any QML. A test puts text in, then reads the preview, the labels and the
 * creation that would result; the later tests go through HomeScreenState, where creating also
 * changes the tab, the search, the list and the stored reminders. Settings changes go through the
 * controller, and time moves only when a test advances the window's clock. A signal spy counts
 * from its own construction, so where it is made decides which steps are counted.
 */
#include <QSignalSpy>

#include <algorithm>

#include <gtest/gtest.h>

#include "process_events.h"
#include "staged_window.h"
#include "ui/home/home_screen_state.h"

namespace tickvale::testing {
namespace {

// The result points into the given list, so the list has to stay alive and unchanged while it is
// used. Null means no reminder has exactly this text; with duplicates the first one wins.
const Reminder* find(const std::vector<Reminder>& list, const QString& text) {
  const auto found =
      std::find_if(list.begin(), list.end(), [&text](const Reminder& r) { return r.text == text; });
  return found == list.end() ? nullptr : &*found;
}

// The seeded store at 10:00 on Wednesday 16 December 2026, in English.
class ComposerTest : public ::testing::Test {
 protected:
  // The order of these members matters: the controller, the state and the composer all refer to
  // what stands above them, and destruction runs the other way round.
  StagedWindow window{{}};
  TickvaleAppState& controller = *window.app().state();
  HomeScreenState state{controller, window.clock(), window.app().theme()};
  ComposerState& composer = *state.composer();

  // Local time, counted from the seeded day: at(1, 17) is 17:00 on 17 December, and at(0, 10, 20)
  // is twenty minutes after the start.
  qint64 at(int daysAhead, int hour, int minute = 0) const {
    return QDateTime(QDate(2026, 12, 16).addDays(daysAhead), QTime(hour, minute))
        .toMSecsSinceEpoch();
  }
};

TEST_F(ComposerTest, ALineWithATimePreviewsTitleDueAndHowFarAhead) {
  composer.setText(QStringLiteral("call Bob tomorrow at 5pm"));
  ASSERT_TRUE(composer.hasParse());
  EXPECT_EQ(composer.previewTitle(), QStringLiteral("call Bob"));
  EXPECT_EQ(composer.previewDue(), QStringLiteral("tomorrow at 17:00"));
  // From 10:00 today to 17:00 tomorrow is 31 hours, which is shown as whole days only.
  EXPECT_EQ(composer.previewRelative(), QStringLiteral("(in 1 d)"));
  EXPECT_TRUE(composer.canCreate());
  EXPECT_EQ(composer.creation(), (ComposerState::Creation{at(1, 17), QStringLiteral("call Bob")}));
}

TEST_F(ComposerTest, ATimeWithoutATitleWaitsForTheTitleField) {
  composer.setText(QStringLiteral("tomorrow at 9"));
  EXPECT_TRUE(composer.titleMissing());
  EXPECT_EQ(composer.previewTitle(), QStringLiteral("What to remind about?"));
  EXPECT_FALSE(composer.canCreate());
  EXPECT_EQ(composer.creation(), std::nullopt);
  // The line gives the time and the title field the rest; both are needed before a creation
  // exists.
  composer.setTitleText(QStringLiteral("   "));
  EXPECT_FALSE(composer.canCreate()) << "white space is no title";
  // The title is trimmed at both ends and its double hyphen becomes a dash, so the stored text
  // differs from what was typed.
  composer.setTitleText(QStringLiteral(" water the plants -- all of them "));
  EXPECT_EQ(composer.creation(),
            (ComposerState::Creation{at(1, 9), QStringLiteral("water the plants — all of them")}));
}

TEST_F(ComposerTest, ALineWithoutATimeIsDueAfterTheDefaultMinutes) {
  // With 20 minutes as the default, a line without a time typed at 10:00 is due at 10:20. The
  // label, the hint line and the creation must all agree on that.
  controller._updateSettings(controller.settings().copyWith({.defaultNoTimeMinutes = 20}));
  composer.setText(QStringLiteral("stretch"));
  EXPECT_TRUE(composer.noTime());
  EXPECT_FALSE(composer.hasParse());
  EXPECT_EQ(composer.createLabel(), QStringLiteral("Create · In 20 min"));
  EXPECT_TRUE(composer.noTimeLine().contains(QStringLiteral("remind in 20 min")));
  EXPECT_EQ(composer.creation(), (ComposerState::Creation{at(0, 10, 20), "stretch"}));
  composer.setText(QStringLiteral("  "));
  EXPECT_FALSE(composer.noTime());
  EXPECT_FALSE(composer.canCreate()) << "nothing is made of white space";
}

// What the window binds to is rewritten when a setting changes, not at the next keystroke.
TEST_F(ComposerTest, TheNoTimeTextsFollowTheMinutesAndTheLanguageAtOnce) {
  composer.setText(QStringLiteral("stretch"));
  // Made after the text is set, so that only the settings changes are counted.
  QSignalSpy changes(&composer, &ComposerState::changed);
  controller._updateSettings(controller.settings().copyWith({.defaultNoTimeMinutes = 30}));
  EXPECT_EQ(changes.count(), 1);
  EXPECT_EQ(composer.createLabel(), QStringLiteral("Create · In 30 min"));
  controller._updateSettings(controller.settings().copyWith({.lang = AppLang::ru}));
  EXPECT_EQ(changes.count(), 2);
  EXPECT_EQ(composer.createLabel(), QStringLiteral("Создать · Через 30 мин"));
  // Sound appears nowhere in the composer's texts, so the count stays at 2.
  controller._updateSettings(controller.settings().copyWith({.soundEnabled = false}));
  EXPECT_EQ(changes.count(), 2) << "a setting the composer does not show leaves it be";
}

TEST_F(ComposerTest, TheFieldsEditsTurnDoubleHyphensIntoADash) {
  EXPECT_EQ(composer.edit(QStringLiteral("a-"), 2), 2);
  // The second argument is the cursor and the result is where it belongs afterwards. Two hyphens
  // shrink to one character, so a cursor at 3 moves back to 2; left at 3 it would lie beyond the
  // end of "a—".
  EXPECT_EQ(composer.edit(QStringLiteral("a--"), 3), 2);
  EXPECT_EQ(composer.text(), QStringLiteral("a—"));
}

TEST_F(ComposerTest, PresetsAndTheClearButtonAskForTheField) {
  QSignalSpy focus(&composer, &ComposerState::focusRequested);
  composer.setText(QStringLiteral("call Bob"));
  // A preset is added to the text already there, not put in its place. The third one adds an hour,
  // making 10:00 into 11:00.
  composer.applyPreset(composer.presets().at(2));
  EXPECT_EQ(composer.text(), QStringLiteral("call Bob in 1 hour"));
  EXPECT_EQ(composer.creation()->dueAtMs, at(0, 11));
  // Gives clear() a title to remove as well, since emptying the line alone would leave it for the
  // next reminder.
  composer.setTitleText(QStringLiteral("left over"));
  composer.clear();
  EXPECT_TRUE(composer.text().isEmpty());
  EXPECT_TRUE(composer.titleText().isEmpty());
  // One request comes from the preset and one from clear(); setting the texts directly asks for
  // nothing.
  EXPECT_EQ(focus.count(), 2);
}

TEST_F(ComposerTest, TheParseFollowsTheLanguageAndTheClock) {
  composer.setText(QStringLiteral("tea in 5 minutes"));
  EXPECT_EQ(composer.previewDue(), QStringLiteral("today at 10:05"));
  // The clock is now at 10:01, so five minutes ahead is 10:06. A preview that was merely
  // translated would still say 10:05.
  window.clock().advanceMs(60'000);
  controller._updateSettings(controller.settings().copyWith({.lang = AppLang::fr}));
  EXPECT_EQ(composer.previewDue(), QStringLiteral("aujourd’hui à 10:06"))
      << "a language change parses again, at the current time";
}

TEST_F(ComposerTest, AnHourWithoutItsHalfOfTheDayFlipsAndCreateUsesTheChoice) {
  composer.setText(QStringLiteral("call Ann at 10:15"));
  // At 10:00 both 10:15 and 22:15 are still ahead. The evening is taken first and the morning is
  // offered as the other reading.
  EXPECT_EQ(composer.previewDue(), QStringLiteral("today at 22:15"));
  EXPECT_EQ(composer.otherReading(), QStringLiteral("or today at 10:15"));
  QSignalSpy changed(&composer, &ComposerState::changed);
  composer.flipHour();
  EXPECT_EQ(changed.count(), 1);
  EXPECT_EQ(composer.previewDue(), QStringLiteral("today at 10:15"));
  EXPECT_EQ(composer.previewRelative(), QStringLiteral("(in 15 min)"));
  EXPECT_EQ(composer.otherReading(), QStringLiteral("or today at 22:15"));
  EXPECT_EQ(composer.creation(), (ComposerState::Creation{at(0, 10, 15), "call Ann"}));
  // At 10:01 the morning reading is still ahead, so parsing the same line again must not fall back
  // to 22:15.
  window.clock().advanceMs(60'000);
  composer.refresh();
  EXPECT_EQ(composer.previewDue(), QStringLiteral("today at 10:15"))
      << "the clock keeps the choice";
  composer.flipHour();
  EXPECT_EQ(composer.creation(), (ComposerState::Creation{at(0, 22, 15), "call Ann"}));
  // Leaves the line flipped to the morning on purpose: only then does the 22:30 below show that
  // new text resets the choice.
  composer.flipHour();
  composer.setText(QStringLiteral("call Ann at 10:30"));
  EXPECT_EQ(composer.previewDue(), QStringLiteral("today at 22:30"))
      << "a new line starts unflipped";

  // With "pm" written out there is one reading only, so flipping has nothing to switch to and the
  // preview stays.
  composer.setText(QStringLiteral("call Ann at 10:30pm"));
  EXPECT_TRUE(composer.otherReading().isEmpty());
  composer.flipHour();
  EXPECT_EQ(composer.previewDue(), QStringLiteral("today at 22:30"));
}

TEST_F(ComposerTest, ALineTypedInTheWrongLayoutIsOfferedRetypedAndReplacedOnlyWhenTaken) {
  composer.setText(QStringLiteral("pfdnhf d 9 gjpdjybnm vfvt"));
  EXPECT_EQ(composer.layoutSuggestion(),
            QStringLiteral("Did you mean «завтра в 9 позвонить маме»?"));
  EXPECT_EQ(composer.text(), QStringLiteral("pfdnhf d 9 gjpdjybnm vfvt")) << "never on its own";
  // Until the suggestion is taken, the line counts as typed, and as typed it holds no time.
  EXPECT_TRUE(composer.noTime());
  // The language changes the sentence around the suggestion, not the retyped words.
  controller._updateSettings(controller.settings().copyWith({.lang = AppLang::ru}));
  EXPECT_EQ(composer.layoutSuggestion(),
            QStringLiteral("Вы имели в виду «завтра в 9 позвонить маме»?"));

  QSignalSpy focus(&composer, &ComposerState::focusRequested);
  composer.acceptLayoutSuggestion();
  EXPECT_EQ(composer.text(), QStringLiteral("завтра в 9 позвонить маме"));
  EXPECT_EQ(focus.count(), 1);
  EXPECT_TRUE(composer.layoutSuggestion().isEmpty());
  // The accepted text is parsed like any other line: 9:00 tomorrow, with the remaining words as
  // the title.
  EXPECT_EQ(composer.creation(), (ComposerState::Creation{at(1, 9), "позвонить маме"}));

  composer.setText(QStringLiteral("ghbdtn"));
  EXPECT_TRUE(composer.layoutSuggestion().isEmpty()) << "retyped, still no time: nothing offered";
  // Accepting with nothing offered must leave the line alone.
  composer.acceptLayoutSuggestion();
  EXPECT_EQ(composer.text(), QStringLiteral("ghbdtn"));
}

TEST_F(ComposerTest, CreatingShowsTheActiveTabTheBannerAndTheNewCardLit) {
  // Moves everything away from its resting state first, so that each expectation after create()
  // needs a real change: another tab, an open search with text, and an open draft.
  state.toggleTrash();
  state.toggleSearch();
  state.setSearchText(QStringLiteral("rent"));
  state.openDraft();
  QSignalSpy scrolls(&state, &HomeScreenState::bringIntoViewRequested);
  QSignalSpy focus(&state, &HomeScreenState::composerFocusRequested);

  state.setComposerText(QStringLiteral("call Bob tomorrow at 5pm"));
  state.create();

  const Reminder* created = find(controller.activeReminders(), QStringLiteral("call Bob"));
  ASSERT_NE(created, nullptr);
  EXPECT_EQ(created->dueAt, at(1, 17));
  EXPECT_EQ(state.tabName(), QStringLiteral("active"));
  EXPECT_FALSE(state.searchOpen());
  EXPECT_TRUE(state.searchText().isEmpty());
  EXPECT_FALSE(state.draftOpen());
  EXPECT_TRUE(composer.text().isEmpty());
  EXPECT_EQ(focus.count(), 1);
  EXPECT_TRUE(state.freshIds().contains(created->id));
  ASSERT_EQ(scrolls.count(), 1);
  // The signal carries the id of the new reminder, the same one that is marked fresh. This is also
  // the last use of the pointer before the second create() adds to the list.
  EXPECT_EQ(scrolls.first().first().toLongLong(), created->id);

  CreationFeedback& feedback = *state.creation();
  EXPECT_TRUE(feedback.flash());
  EXPECT_EQ(feedback.createdCount(), 1);
  EXPECT_EQ(feedback.bannerTitle(), QStringLiteral("call Bob"));
  EXPECT_EQ(feedback.bannerDue(), QStringLiteral("tomorrow at 17:00"));
  // The banner is a row of the list itself and takes the first place.
  EXPECT_EQ(state.list()->index(0).data(HomeListModel::KindRole).toInt(),
            int(HomeRow::Kind::CreatedBanner));

  // A line without a time is enough to create from, as the default minutes supply the due time.
  state.setComposerText(QStringLiteral("tea"));
  state.create();
  EXPECT_EQ(feedback.createdCount(), 2);
  EXPECT_EQ(feedback.bannerTitle(), QStringLiteral("tea")) << "the banner shows the latest";

  // The flash and the fresh mark end through the event loop without a call from the test; the
  // numbers are upper limits for the wait. The banner, in contrast, is closed by a call.
  EXPECT_TRUE(processEventsUntil([&] { return !feedback.flash(); }, 2000));
  EXPECT_TRUE(processEventsUntil([&] { return state.freshIds().isEmpty(); }, 3000));
  feedback.closeBanner();
  EXPECT_NE(state.list()->index(0).data(HomeListModel::KindRole).toInt(),
            int(HomeRow::Kind::CreatedBanner));
}

TEST_F(ComposerTest, NothingIsStoredWhileCreationIsImpossible) {
  const std::size_t before = controller.activeReminders().size();
  state.setComposerText(QStringLiteral("tomorrow at 9"));
  state.create();
  EXPECT_EQ(controller.activeReminders().size(), before);
  EXPECT_EQ(state.creation()->createdCount(), 0);
  EXPECT_EQ(composer.text(), QStringLiteral("tomorrow at 9")) << "the line stays for its title";
}

TEST_F(ComposerTest, ARevealWaitsForTheFirstFrameThenOpensTheCardsTab) {
  // Needs at least one trashed reminder in the seeded store. A trashed one is chosen so that
  // revealing it has to switch tabs.
  const qint64 inTrash = controller.trashedReminders().front().id;
  QSignalSpy reveals(&state, &HomeScreenState::revealRequested);
  // A search left open could hide the card, so the reveal has to close it and empty its text.
  state.toggleSearch();
  state.setSearchText(QStringLiteral("rent"));
  controller._handleOpenReminder(inTrash);
  EXPECT_EQ(reveals.count(), 0) << "nothing is on screen yet";

  // The request made earlier was kept, and is served now.
  state.firstFrameShown();
  ASSERT_EQ(reveals.count(), 1);
  EXPECT_EQ(reveals.first().first().toLongLong(), inTrash);
  EXPECT_EQ(state.tabName(), QStringLiteral("trash"));
  EXPECT_FALSE(state.searchOpen());
  EXPECT_TRUE(state.searchText().isEmpty());
  EXPECT_EQ(state.selectedId(), inTrash);

  // Reloading the lists must not replay the last request, or the view would jump back to the card
  // with each reload.
  controller._reloadFromDb();
  EXPECT_EQ(reveals.count(), 1) << "a request is served once";
  controller._handleOpenReminder(inTrash);
  EXPECT_EQ(reveals.count(), 2) << "asking again is a new request";
  controller._handleOpenReminder(987654);
  EXPECT_EQ(reveals.count(), 2) << "an id in no list is ignored";
}

TEST_F(ComposerTest, TheCollapsedComposersHeightIsKeptWhileTheDraftIsClosed) {
  // 60.4 leaves the height at 60, being only 0.4 away, while 92 is taken over.
  state.reportComposerHeight(60.4);
  EXPECT_EQ(state.composerHeight(), 60) << "within half a pixel";
  state.reportComposerHeight(92);
  EXPECT_EQ(state.composerHeight(), 92);
  state.openDraft();
  // An open draft reports its own, much larger height. Taking it would lose the 92 that belongs to
  // the collapsed composer.
  state.reportComposerHeight(700);
  EXPECT_EQ(state.composerHeight(), 92) << "the draft's height is not the collapsed one";
}

}  // namespace
}  // namespace tickvale::testing
