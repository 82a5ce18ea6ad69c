/*
 * Tests the reschedule and rename dialogs, the update banner, the update button and its glyph,
 * largely through their state objects and without a visible window. The fixture opens a dialog the
 * way a card's button does, through runCardAction on the home state, then sets text or picks and
 * reads back the preview, the stored reminder and the toast. Tests that need real items show the
 * window first. The button tests install through a coroutine that fails on purpose, and the glyph
 * tests check plain geometry.
 */
#include <QSignalSpy>

#include <algorithm>

#include <gtest/gtest.h>
#include <qcoro/qcorotimer.h>

#include "core/update/update_exception.h"
#include "process_events.h"
#include "staged_window.h"
#include "ui/home/home_screen_state.h"
#include "ui/update/update_glyph.h"
#include "unverified_release.h"

namespace tickvale::testing {
namespace {

// Searches the active reminders, then the notes, and returns the first exact match. The reference
// points into the controller's own list, so a caller that needs the old values after a change has
// to copy them. A text that is not there throws, which fails the test at once.
const Reminder& byText(const TickvaleAppState& controller, const QString& text) {
  for (const auto* list : {&controller.activeReminders(), &controller.notes()}) {
    const auto found = std::find_if(list->begin(), list->end(),
                                    [&text](const Reminder& r) { return r.text == text; });
    if (found != list->end()) return *found;
  }
  throw std::runtime_error("no such reminder");
}

// The seeded store at 10:00 on Wednesday 16 December 2026, in English.
class CardDialogsTest : public ::testing::Test {
 protected:
  // Has to stay the first member: the references below are bound from it, and members are
  // initialised in the order they are declared.
  StagedWindow window{{}};
  TickvaleAppState& controller = *window.app().state();
  HomeScreenState& home = window.app().home();
  RescheduleDialogState& reschedule = *home.reschedule();
  RenameDialogState& rename = *home.rename();

  // Local time counted from the seeded Wednesday: at(2, 18) is Friday 18 December at 18:00.
  static qint64 at(int daysAhead, int hour, int minute = 0) {
    return QDateTime(QDate(2026, 12, 16).addDays(daysAhead), QTime(hour, minute))
        .toMSecsSinceEpoch();
  }
};

TEST_F(CardDialogsTest, RescheduleStartsFromTheDueTimeOrAnHourFromNowWhenItHasPassed) {
  // The bread is due tomorrow at 07:00, still ahead, so that time becomes the base of the dialog.
  home.runCardAction(CardButton::Action::CustomTime, byText(controller, "Buy bread").id);
  EXPECT_TRUE(home.dialogOpen()) << "the screen's keys rest";
  EXPECT_EQ(reschedule.dateLabel(), QStringLiteral("17.12.2026"));
  EXPECT_EQ(reschedule.timeLabel(), QStringLiteral("07:00"));
  EXPECT_TRUE(reschedule.hint().startsWith(QStringLiteral("in 15 minutes · in 30 minutes · ")));
  // A text without a readable time does not block the dialog: the target falls back to the base,
  // which lies ahead and could be saved.
  reschedule.setText(QStringLiteral("whenever it suits"));
  EXPECT_EQ(reschedule.preview(), QStringLiteral("→ tomorrow at 07:00")) << "unparsable: the base";
  EXPECT_TRUE(reschedule.ahead());
  reschedule.cancel();

  // The rent is overdue, so its own time is no use as a base. The clock says 10:00, which gives
  // 11:00 on the same day.
  home.runCardAction(CardButton::Action::CustomTime, byText(controller, "Pay the rent").id);
  EXPECT_EQ(reschedule.timeLabel(), QStringLiteral("11:00")) << "overdue: an hour from now";
  EXPECT_EQ(reschedule.dateLabel(), QStringLiteral("16.12.2026"));
}

TEST_F(CardDialogsTest, PicksReplaceThePartOfTheBaseAndEmptyTheText) {
  home.runCardAction(CardButton::Action::CustomTime, byText(controller, "Buy bread").id);
  // A readable text wins over the base: two hours from 10:00 is 12:00 today.
  reschedule.setText(QStringLiteral("in 2 hours"));
  EXPECT_EQ(reschedule.preview(), QStringLiteral("→ today at 12:00"));
  // The pick changes the date of the base, not of the typed target. The text is emptied and the
  // hour is again 07:00 from the base, not the 12:00 just previewed.
  reschedule.pickDate(2026, 12, 24);
  EXPECT_TRUE(reschedule.text().isEmpty());
  EXPECT_EQ(reschedule.target(), QDateTime(QDate(2026, 12, 24), QTime(7, 0)));
  // The other way round, picking a time keeps the date picked before.
  reschedule.pickTime(18, 30);
  EXPECT_EQ(reschedule.target(), QDateTime(QDate(2026, 12, 24), QTime(18, 30)));
  // Today is the first day that can be picked, and the same day five years on is already refused.
  EXPECT_TRUE(reschedule.pickable(2026, 12, 16));
  EXPECT_FALSE(reschedule.pickable(2026, 12, 15)) << "not before today";
  EXPECT_FALSE(reschedule.pickable(2031, 12, 16)) << "not beyond five years";
}

TEST_F(CardDialogsTest, APastTargetCannotBeSaved) {
  // Copied and not held by reference, so the due time can be compared with the original at the
  // end.
  const Reminder bread = byText(controller, "Buy bread");
  home.runCardAction(CardButton::Action::CustomTime, bread.id);
  // 08:00 today is two hours before the staged 10:00. The target is still previewed, but save()
  // returns false, keeps the dialog open and leaves the reminder alone.
  reschedule.pickDate(2026, 12, 16);
  reschedule.pickTime(8, 0);
  EXPECT_FALSE(reschedule.ahead());
  EXPECT_EQ(reschedule.preview(), QStringLiteral("→ today at 08:00"));
  EXPECT_FALSE(reschedule.save());
  EXPECT_TRUE(reschedule.shown());
  EXPECT_EQ(byText(controller, "Buy bread").dueAt, bread.dueAt);
}

TEST_F(CardDialogsTest, SavingReschedulesAcknowledgesAndGivesFocusBack) {
  const qint64 bread = byText(controller, "Buy bread").id;
  // Attached before the dialog opens, so the count of 1 covers its whole life: focus is not asked
  // for while opening, and just once on saving.
  QSignalSpy focusReturn(&home, &HomeScreenState::focusReturnRequested);
  home.runCardAction(CardButton::Action::CustomTime, bread);
  reschedule.setText(QStringLiteral("friday at 6pm"));
  ASSERT_TRUE(reschedule.save());
  // The staged day is a Wednesday, so the coming Friday is two days ahead.
  EXPECT_EQ(byText(controller, "Buy bread").dueAt, at(2, 18));
  EXPECT_EQ(home.toast()->text(), QStringLiteral("Moved to Fri, 18 December at 18:00"));
  EXPECT_FALSE(home.dialogOpen());
  EXPECT_EQ(focusReturn.count(), 1);
}

// The toolkit's own texts in the dialogs, as the calendar's month and weekday names, follow the
// interface language rather than the system's.
TEST(CardDialogsLanguageTest, TheCalendarAndTheTimePickerSpeakTheInterfaceLanguage) {
  // Has a window of its own because the fixture's is in English, and the language should be set
  // before the dialog's items are made.
  StagedWindow window({.settings = {.lang = AppLang::ru}});
  ASSERT_TRUE(window.showAndWait());
  HomeScreenState& home = window.app().home();
  home.runCardAction(CardButton::Action::CustomTime,
                     window.app().state()->activeReminders().front().id);
  // Searched from the view itself, as the dialog's items need not be descendants of the root item.
  auto* month = window.view().findChild<QObject*>(QStringLiteral("rescheduleMonth"));
  ASSERT_NE(month, nullptr);
  EXPECT_EQ(month->property("locale").value<QLocale>().language(), QLocale::Russian);
  EXPECT_EQ(home.reschedule()->pickTimeLabel(), QStringLiteral("Выбрать"));
}

TEST_F(CardDialogsTest, TheTimeWheelsShowTheBaseTime) {
  ASSERT_TRUE(window.showAndWait());
  home.runCardAction(CardButton::Action::CustomTime, byText(controller, "Pay the rent").id);
  auto* timeButton = window.view().findChild<QQuickItem*>(QStringLiteral("rescheduleTime"));
  ASSERT_NE(timeButton, nullptr);
  // Emits the button's signal by name, so the test does not depend on where the button is or
  // whether a click would reach it.
  QMetaObject::invokeMethod(timeButton, "clicked");
  processEventsFor(100);
  // The wheels' numbers hang in the window's item tree, under the overlay, not as children.
  QList<QColor> colorsOfEleven;
  QList<const QQuickItem*> items{window.view().contentItem()};
  // Walks the visual tree with a list used as a stack: take one item, add its children, go on
  // until none are left. findChild follows object ownership and would miss these numbers.
  while (!items.isEmpty()) {
    const QQuickItem* item = items.takeLast();
    for (const QQuickItem* child : item->childItems()) items.append(child);
    // Several wheel entries may read "11", so the colour of each one is kept.
    if (item->inherits("QQuickText") && item->property("text").toString() == u"11") {
      colorsOfEleven.append(item->property("color").value<QColor>());
    }
  }
  // Needed before the loop, which would pass without checking anything if no number had been
  // found.
  ASSERT_FALSE(colorsOfEleven.isEmpty()) << "an hour from the overdue time";
  for (const QColor& color : colorsOfEleven) EXPECT_GT(color.alpha(), 0) << "drawn, not hidden";
}

TEST_F(CardDialogsTest, RenameIgnoresUnchangedAndBlankTexts) {
  const qint64 mum = byText(controller, "Call mum").id;
  // The first text equals the old title once trimmed, the second is blank once trimmed. Both close
  // the dialog quietly, and a toast sequence still at 0 shows that none was raised.
  for (const QString& text : {QStringLiteral("  Call mum "), QStringLiteral("   ")}) {
    home.runCardAction(CardButton::Action::Rename, mum);
    EXPECT_EQ(rename.initialText(), QStringLiteral("Call mum"));
    rename.save(text);
    EXPECT_FALSE(rename.shown());
    EXPECT_EQ(home.toast()->seq(), 0) << "no toast for «" << text.toStdString() << "»";
  }
  home.runCardAction(CardButton::Action::Rename, mum);
  // A real change is trimmed too, and its two hyphens become a dash, as in the composer.
  rename.save(QStringLiteral(" Call mum -- and dad "));
  EXPECT_EQ(controller.reminder(mum)->text, QStringLiteral("Call mum — and dad"));
  EXPECT_EQ(home.toast()->text(), QStringLiteral("Renamed"));
}

// The notes carry blanks and a line break on purpose, so that the banner's text shows whether they
// are trimmed.
UpdateInfo offer(const QString& version) {
  return UpdateInfo(UnverifiedRelease::make(QStringLiteral("linux"), version, 7),
                    QStringLiteral("1.0.0"), QStringLiteral("  Faster.\n"));
}

TEST_F(CardDialogsTest, AClosedUpdateBannerStaysClosedUntilAnotherUpdateIsOffered) {
  // Reads row 0 afresh on each call, since the banner comes and goes as the first row of the list.
  const auto firstKind = [this] {
    return static_cast<HomeRow::Kind>(home.list()->index(0).data(HomeListModel::KindRole).toInt());
  };
  controller.setUpdateFound(offer(QStringLiteral("1.1.0")));
  EXPECT_EQ(firstKind(), HomeRow::Kind::UpdateBanner);
  EXPECT_EQ(home.updateHeading(), QStringLiteral("New version available: v1.1.0"));
  EXPECT_EQ(home.updateNotes(), QStringLiteral("Faster."));
  // Closing clears the offer in the controller and also remembers its version: 1.1.0 offered again
  // stays hidden, while 1.2.0 brings the banner back.
  home.dismissUpdate();
  EXPECT_NE(firstKind(), HomeRow::Kind::UpdateBanner);
  EXPECT_EQ(controller.updateInfo(), std::nullopt);
  controller.setUpdateFound(offer(QStringLiteral("1.1.0")));
  EXPECT_NE(firstKind(), HomeRow::Kind::UpdateBanner) << "the same offer again";
  controller.setUpdateFound(offer(QStringLiteral("1.2.0")));
  EXPECT_EQ(firstKind(), HomeRow::Kind::UpdateBanner);
}

// An installation that reports a quarter downloaded, then fails after a moment.
QCoro::Task<> busyInstall(int* installs, UpdateButtonState::Progress progress) {
  // The task runs at once up to its first wait, so the count and the 25 percent are in place when
  // press() returns. The callback is taken by value because the coroutine goes on after its caller
  // has returned; the counter is a pointer and has to outlive it.
  ++*installs;
  progress(UpdateStage::downloading, 0.25);
  co_await QCoro::sleepFor(std::chrono::milliseconds(30));
  throw UpdateException(QStringLiteral("busy"));
}

TEST(UpdateButtonStateTest, ASecondPressWhileInstallingIsIgnoredAndAFailureOffersARetry) {
  StagedWindow window{{}};
  int installs = 0;
  UpdateButtonState button(*window.app().state(),
                           [&installs](UpdateButtonState::Progress progress) {
                             return busyInstall(&installs, std::move(progress));
                           });
  button.offer(QStringLiteral("1.4.0+140"));
  EXPECT_EQ(button.label(), QStringLiteral("Update and restart"));
  button.press();
  EXPECT_TRUE(button.installing());
  EXPECT_EQ(button.label(), QStringLiteral("Downloading 25%"));
  EXPECT_DOUBLE_EQ(button.glyphProgress(), 0.25);
  // The first installation is still in its 30 ms wait here. If this press started another one, the
  // count below would be 2.
  button.press();
  ASSERT_TRUE(processEventsUntil([&] { return !button.installing(); }));
  EXPECT_EQ(installs, 1);
  EXPECT_EQ(button.label(), QStringLiteral("Try again"));
  EXPECT_EQ(button.errorText(), QStringLiteral("An update is already in progress."));
  // A negative value stands for no progress, so the quarter reached before the failure is gone.
  EXPECT_LT(button.glyphProgress(), 0);
}

TEST(UpdateButtonStateTest, AFailureSpeaksTheLanguageOfTheMomentAndGoesWithItsRelease) {
  StagedWindow window{{}};
  TickvaleAppState& controller = *window.app().state();
  int installs = 0;
  UpdateButtonState button(controller, [&installs](UpdateButtonState::Progress progress) {
    return busyInstall(&installs, std::move(progress));
  });
  button.offer(QStringLiteral("1.4.0+140"));
  button.press();
  ASSERT_TRUE(processEventsUntil([&] { return !button.installing(); }));
  // Attached after the failure, so the single change counted is the one caused by the language
  // switch.
  QSignalSpy changes(&button, &UpdateButtonState::changed);
  controller._updateSettings(controller.settings().copyWith({.lang = AppLang::fr}));
  EXPECT_EQ(changes.count(), 1);
  // The failure is kept as a state and put into words when asked for, so the label follows the new
  // language without another attempt.
  EXPECT_EQ(button.label(), QStringLiteral("Réessayer"));
  button.offer(QStringLiteral("1.4.0+140"));
  EXPECT_EQ(button.label(), QStringLiteral("Réessayer")) << "the same release failed";
  // A failure belongs to one version: the same one offered again keeps it, a different one starts
  // clean with the ordinary label and no error.
  button.offer(QStringLiteral("1.5.0+150"));
  EXPECT_EQ(button.label(), QStringLiteral("Mettre à jour et redémarrer"));
  EXPECT_TRUE(button.errorText().isEmpty());
}

TEST(UpdateGlyphTest, StrokeArcAndArrowFollowTheSide) {
  // The stroke is 0.085 of the side but at least 1.4: a side of 10 would give 0.85 and is raised,
  // while 28 gives 2.38.
  EXPECT_DOUBLE_EQ(UpdateGlyphGeometry::of(10, false, false, {}, 0).strokeWidth, 1.4);
  const UpdateGlyphGeometry idle = UpdateGlyphGeometry::of(28, false, false, {}, 0);
  EXPECT_DOUBLE_EQ(idle.strokeWidth, 0.085 * 28);
  EXPECT_EQ(idle.arcSpanDegrees, 0) << "no arc unless busy";
  // Measured from the centre at 14: the tip is 5.6 above it, at 8.4, and the head's left end lies
  // at 9.8, 12.6.
  EXPECT_EQ(idle.tip, QPointF(14, 14 - 0.2 * 28));
  EXPECT_EQ(idle.headLeft, QPointF(14 - 0.15 * 28, 14 - 0.05 * 28));
  // Half a stroke is left free on each side, so the ring's outer edge just touches the square: 28
  // - 2.38 = 25.62.
  EXPECT_DOUBLE_EQ(idle.ring.width(), 28 - idle.strokeWidth);

  // Progress is held between 0.02 and 1: 0.005 still draws 7.2 degrees, and 1.2 draws one full
  // circle. Negative spans run clockwise.
  EXPECT_DOUBLE_EQ(UpdateGlyphGeometry::of(18, false, true, 0.005, 0).arcSpanDegrees, -0.02 * 360);
  EXPECT_DOUBLE_EQ(UpdateGlyphGeometry::of(18, false, true, 1.2, 0).arcSpanDegrees, -360);
  // Without progress the arc has a fixed length of 108 degrees, and the turn moves its start: 90
  // at the top, minus 0.25 * 360, is 0.
  const UpdateGlyphGeometry spinning = UpdateGlyphGeometry::of(18, false, true, {}, 0.25);
  EXPECT_DOUBLE_EQ(spinning.arcSpanDegrees, -108);
  EXPECT_DOUBLE_EQ(spinning.arcStartDegrees, 0) << "a quarter turn clockwise from the top";
  const UpdateGlyphGeometry filled = UpdateGlyphGeometry::of(28, true, true, 0.5, 0);
  EXPECT_DOUBLE_EQ(filled.ring.left(), 1.3 * filled.strokeWidth);
}

TEST(UpdateGlyphTest, SpinsOnlyWhileBusyWithoutProgress) {
  // Spinning needs both busy and no known progress. Setting a negative progress makes it unknown
  // again, which is how the glyph returns to spinning.
  UpdateGlyph glyph;
  EXPECT_FALSE(glyph.spinning());
  glyph.setBusy(true);
  EXPECT_TRUE(glyph.spinning());
  glyph.setProgress(0.4);
  EXPECT_FALSE(glyph.spinning());
  glyph.setProgress(-1);
  EXPECT_TRUE(glyph.spinning());
  glyph.setBusy(false);
  EXPECT_FALSE(glyph.spinning());
}

}  // namespace
}  // namespace tickvale::testing
