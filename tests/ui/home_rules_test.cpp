/*
 * Checks the plain functions that turn reminder lists into what the home screen shows: translated
 * texts, status counts, the search filter, grouped rows and the due line. Those that depend on
 * time or language take them as arguments, so the tests need no window or event loop and pass one
 * fixed morning. Sections are compared by their row keys in sequence, since the order is part of
 * the result.
 */
#include <QDateTime>

#include <gtest/gtest.h>

#include "ui/home/home_rules.h"
#include "ui/home/home_sections.h"
#include "ui/home/home_texts.h"

namespace tickvale::testing {
namespace {

const QDateTime kNow(QDate(2026, 12, 16), QTime(10, 0));
constexpr qint64 kMinute = 60'000;

// Steps by calendar date and then sets the local time, so at(1, 0, 0) is the coming midnight, the
// first moment of tomorrow, even where a day is not 24 hours long.
qint64 at(int daysAhead, int hour, int minute) {
  return QDateTime(kNow.date().addDays(daysAhead), QTime(hour, minute)).toMSecsSinceEpoch();
}

Reminder reminder(qint64 id, qint64 dueAt, const QString& text = QStringLiteral("x"),
                  std::optional<QString> origin = std::nullopt) {
  return {.id = id, .text = text, .origin = std::move(origin), .dueAt = dueAt};
}

std::vector<QString> keys(const std::vector<HomeRow>& rows) {
  std::vector<QString> result;
  for (const HomeRow& row : rows) result.push_back(row.key);
  return result;
}

TEST(HomeTextsTest, RussianNotesFollowThePluralRule) {
  const HomeTexts ru = HomeTexts::of(AppLang::ru);
  // The last digit picks the form, except that 11 to 14 override it: 21 goes like 1 and 22 like 3,
  // but 11, 12, 111 and 114 take the form used for 5 and 0.
  const std::pair<qsizetype, const char*> cases[] = {
      {1, "1 заметка"},     {21, "21 заметка"}, {3, "3 заметки"},     {22, "22 заметки"},
      {12, "12 заметок"},   {11, "11 заметок"}, {111, "111 заметок"}, {5, "5 заметок"},
      {114, "114 заметок"}, {0, "0 заметок"}};
  for (const auto& [count, text] : cases) {
    EXPECT_EQ(ru.statusNotes(count), QString::fromUtf8(text)) << count;
  }
  EXPECT_EQ(HomeTexts::of(AppLang::en).statusNotes(1), QStringLiteral("1 note"));
  EXPECT_EQ(HomeTexts::of(AppLang::fr).statusNotes(2), QStringLiteral("2 notes"));
}

TEST(HomeTextsTest, TabsCarryTheirTotalsAndTheOverdueMarkIsCapitalised) {
  EXPECT_EQ(HomeTexts::of(AppLang::ru).completedTab(3), QStringLiteral("Завершённые (3)"));
  EXPECT_EQ(HomeTexts::of(AppLang::fr).activeTab(0), QStringLiteral("Actifs (0)"));
  EXPECT_EQ(HomeTexts::of(AppLang::fr).overdueMark(), QStringLiteral("En retard ·"));
  EXPECT_EQ(HomeTexts::of(AppLang::en).repeatCount(2), QStringLiteral("Repeats: 2"));
}

TEST(StatusSummaryTest, CountsOverdueTodayLaterAndTheNextDue) {
  const qint64 now = kNow.toMSecsSinceEpoch();
  // At 10:00 reminders 1 and 2 are overdue, 3 at 23:59 and 5 at 11:30 are today, and 4 at midnight
  // is later. The next due is 5, the last in the list, so it has to be found by time, and the
  // overdue ones do not count for it.
  const HomeLists lists{
      .active = {reminder(1, now), reminder(2, now - kMinute), reminder(3, at(0, 23, 59)),
                 reminder(4, at(1, 0, 0)), reminder(5, now + 90 * kMinute)},
      .notes = {reminder(6, 0)}};
  const StatusSummary summary = StatusSummary::of(lists, now);
  EXPECT_EQ(summary.overdue, 2) << "due exactly now is overdue";
  EXPECT_EQ(summary.today, 2);
  EXPECT_EQ(summary.later, 1);
  EXPECT_EQ(summary.notes, 1);
  EXPECT_EQ(summary.nextDueAt, now + 90 * kMinute);
  EXPECT_EQ(summary.tooltip(AppLang::en, now),
            QStringLiteral("2 overdue\n2 today\n1 later\n1 note\nnext in 1 h 30 m"));
  EXPECT_EQ(StatusSummary::of({}, now).tooltip(AppLang::fr, now), QStringLiteral("Tout est fait"));
}

TEST(SearchFilterTest, MatchesTextOrOriginIgnoringCaseAndKeepsOrder) {
  const HomeLists lists{.active = {reminder(1, 0, "Call Bob"), reminder(2, 0, "buy bread"),
                                   reminder(3, 0, "lunch", QStringLiteral("BOBBY"))},
                        .completed = {reminder(4, 0, "bob's report")},
                        .notes = {reminder(5, 0, "ideas")}};
  // The query is trimmed and compared without case, so it finds Call Bob by its text and lunch by
  // its origin BOBBY. Nothing left after trimming means no filter, which is why three spaces keep
  // all three.
  const HomeLists found = filterBySearch(lists, QStringLiteral("  BoB "));
  ASSERT_EQ(found.active.size(), 2u);
  EXPECT_EQ(found.active[0].id, 1);
  EXPECT_EQ(found.active[1].id, 3);
  EXPECT_EQ(found.completed.size(), 1u);
  EXPECT_TRUE(found.notes.empty());
  EXPECT_EQ(filterBySearch(lists, QStringLiteral("   ")).active.size(), 3u);
}

TEST(HomeSectionsTest, ActiveRemindersFallIntoCalendarDayGroupsThenNotes) {
  const qint64 now = kNow.toMSecsSinceEpoch();
  // The times sit on the edges of the groups: one minute before midnight is still today, midnight
  // itself is tomorrow, and the midnight after that is later.
  const HomeLists lists{
      .active = {reminder(1, at(0, 23, 59)), reminder(2, now), reminder(3, at(1, 0, 0)),
                 reminder(4, at(2, 0, 0)), reminder(5, at(1, 23, 59))},
      .notes = {reminder(6, 0)}};
  const std::vector<HomeRow> rows =
      buildSection(HomeTab::active, lists, now, AppLang::en, AppVisualStyle::classic);
  EXPECT_EQ(keys(rows),
            (std::vector<QString>{"heading:overdue", "card:2", "heading:today", "card:1",
                                  "heading:tomorrow", "card:3", "card:5", "heading:later", "card:4",
                                  "heading:notes", "card:6"}));
  EXPECT_EQ(rows[4].text, QStringLiteral("TOMORROW"));
  EXPECT_EQ(rows[4].count, 2);
  EXPECT_EQ(rows.back().cardKind, HomeRow::CardKind::note);

  const std::vector<HomeRow> terminal =
      buildSection(HomeTab::active, lists, now, AppLang::ru, AppVisualStyle::cyberMono);
  EXPECT_EQ(terminal[0].text, QStringLiteral("// ПРОСРОЧЕНО"));
  EXPECT_EQ(terminal[4].text, QStringLiteral("// ЗАВТРА"));
}

TEST(HomeSectionsTest, EmptySectionsAndTheTrashButton) {
  const qint64 now = kNow.toMSecsSinceEpoch();
  const std::vector<HomeRow> empty =
      buildSection(HomeTab::active, {}, now, AppLang::en, AppVisualStyle::classic);
  ASSERT_EQ(empty.size(), 1u);
  EXPECT_EQ(empty[0].kind, HomeRow::Kind::Empty);
  EXPECT_EQ(empty[0].text, HomeTexts::of(AppLang::en).emptyActive());

  // The trash is not grouped by day: the row that clears it comes first and the cards follow in
  // the order given.
  const std::vector<HomeRow> trash =
      buildSection(HomeTab::trash, {.trash = {reminder(7, 0), reminder(8, 0)}}, now, AppLang::en,
                   AppVisualStyle::classic);
  EXPECT_EQ(keys(trash), (std::vector<QString>{"clear-trash", "card:7", "card:8"}));
  EXPECT_EQ(trash[1].cardKind, HomeRow::CardKind::trash);
  EXPECT_EQ(buildSection(HomeTab::completed, {}, now, AppLang::fr, AppVisualStyle::classic)[0].text,
            QStringLiteral("Aucun rappel terminé pour le moment."));
}

TEST(DueTextTest, TodayTomorrowAndOtherDaysInEachLanguage) {
  const qint64 now = kNow.toMSecsSinceEpoch();
  EXPECT_EQ(formatDueText(at(0, 17, 5), AppLang::ru, now), QStringLiteral("сегодня в 17:05"));
  EXPECT_EQ(formatDueText(at(1, 7, 0), AppLang::en, now), QStringLiteral("tomorrow at 07:00"));
  EXPECT_EQ(formatDueText(at(1, 7, 0), AppLang::fr, now), QStringLiteral("demain à 07:00"));
  // Two days ahead is past the days with a name of their own, so weekday and date take over.
  EXPECT_EQ(formatDueText(at(2, 9, 30), AppLang::en, now),
            QStringLiteral("Fri, 18 December at 09:30"));
}

}  // namespace
}  // namespace tickvale::testing
