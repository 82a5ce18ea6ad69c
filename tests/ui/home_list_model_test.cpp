/*
 * Hands HomeListModel whole lists of rows, card states and the current language and time, and
 * watches which change signals come out. Small helpers build the rows around one fixed moment, so
 * expected times can be written out as text. The CardFacts tests skip the model and ask
 * CardFacts::of directly for the texts and flags of a single card. Due texts, urgency and overdue
 * marks are worked out against the moment passed in, not the real time.
 */
#include <QAbstractItemModelTester>
#include <QDateTime>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include "ui/home/card_facts.h"
#include "ui/home/home_list_model.h"

namespace tickvale::testing {
namespace {

// Built from a local date and time, so texts such as 10:05 come out the same in whatever time zone
// the tests run.
const qint64 kNow = QDateTime(QDate(2026, 12, 16), QTime(10, 0)).toMSecsSinceEpoch();
constexpr qint64 kMinute = 60'000;

HomeRow card(qint64 id, qint64 dueAt, HomeRow::CardKind kind = HomeRow::CardKind::active) {
  return {.kind = HomeRow::Kind::Card,
          .key = QStringLiteral("card:%1").arg(id),
          .reminder = Reminder{.id = id, .text = QStringLiteral("r%1").arg(id), .dueAt = dueAt},
          .cardKind = kind};
}

// The lower-case key identifies the row across reloads, while the upper-case text is what the
// heading shows.
HomeRow heading(const char* name, qsizetype count) {
  return {.kind = HomeRow::Kind::Heading,
          .key = QStringLiteral("heading:") + QLatin1String(name),
          .text = QString::fromLatin1(name).toUpper(),
          .count = count};
}

QStringList keys(const HomeListModel& model) {
  QStringList result;
  for (int row = 0; row < model.rowCount(); ++row) {
    result.append(model.index(row).data(HomeListModel::KeyRole).toString());
  }
  return result;
}

class HomeListModelTest : public ::testing::Test {
 protected:
  // Runs after both members are built, so the tester is already watching when the moment is set.
  // In Fatal mode it stops the run at the first broken rule of the item model contract, which
  // guards the tests of this fixture beyond their own expectations.
  HomeListModelTest() { model.setMoment(AppLang::en, kNow); }

  HomeListModel model;
  QAbstractItemModelTester tester{&model, QAbstractItemModelTester::FailureReportingMode::Fatal};
};

TEST_F(HomeListModelTest, ReloadsMoveInsertAndRemoveRowsButNeverReset) {
  model.show({heading("today", 2), card(1, kNow + kMinute), card(2, kNow + 2 * kMinute),
              heading("later", 1), card(3, kNow + 3000 * kMinute)});
  // Card 3 starts at row 4. A persistent index follows a move but turns invalid on removal, so
  // finding it at row 1 afterwards proves the row was moved, not removed and inserted anew.
  const QPersistentModelIndex three = model.index(4);
  QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
  QSignalSpy moves(&model, &QAbstractItemModel::rowsMoved);
  QSignalSpy inserts(&model, &QAbstractItemModel::rowsInserted);
  QSignalSpy removals(&model, &QAbstractItemModel::rowsRemoved);

  // 2 is done, 3 moved up to today, 4 is new.
  model.show({heading("today", 2), card(3, kNow + 5 * kMinute), card(1, kNow + kMinute),
              card(4, kNow + 6 * kMinute)});
  EXPECT_EQ(keys(model), (QStringList{"heading:today", "card:3", "card:1", "card:4"}));
  EXPECT_EQ(resets.count(), 0);
  // Card 2 and the heading were neighbours at rows 2 and 3, yet each goes with a signal of its
  // own. That leaves the today heading, card 1 and card 3, so one move and one insertion complete
  // the new list.
  EXPECT_EQ(removals.count(), 2) << "card 2 and the later heading";
  EXPECT_EQ(moves.count(), 1);
  EXPECT_EQ(inserts.count(), 1);
  EXPECT_EQ(three.row(), 1) << "a card's place follows it across the reload";
  EXPECT_EQ(three.data(HomeListModel::DueTextRole).toString(), QStringLiteral("today at 10:05"));
}

TEST_F(HomeListModelTest, SameSectionAgainChangesNothing) {
  const std::vector<HomeRow> rows{heading("today", 1), card(1, kNow + kMinute)};
  model.show(rows);
  QSignalSpy changes(&model, &QAbstractItemModel::dataChanged);
  QSignalSpy layout(&model, &QAbstractItemModel::rowsMoved);
  model.show(rows);
  EXPECT_EQ(changes.count(), 0);
  EXPECT_EQ(layout.count(), 0);
}

TEST_F(HomeListModelTest, CardStatesRefreshOnlyTheCardsTheyTouch) {
  model.show({card(1, kNow + kMinute), card(2, kNow + kMinute), card(3, kNow + kMinute)});
  // Card 1 is selected before the spy exists, so that losing the selection below counts as a
  // change. The three signals are then card 1 deselected, card 2 given an exit kind and card 3
  // marked fresh.
  model.setCardStates(1, {}, {});
  QSignalSpy changes(&model, &QAbstractItemModel::dataChanged);
  model.setCardStates(std::nullopt, {3}, {{2, QStringLiteral("complete")}});
  EXPECT_EQ(changes.count(), 3);
  EXPECT_FALSE(model.index(0).data(HomeListModel::SelectedRole).toBool());
  EXPECT_EQ(model.index(1).data(HomeListModel::ExitKindRole).toString(),
            QStringLiteral("complete"));
  EXPECT_TRUE(model.index(2).data(HomeListModel::FreshRole).toBool());
}

QStringList buttonLabels(const QModelIndex& index) {
  QStringList labels;
  for (const QVariant& button : index.data(HomeListModel::ButtonsRole).toList()) {
    labels.append(button.toMap().value(QStringLiteral("label")).toString());
  }
  return labels;
}

TEST_F(HomeListModelTest, OnlyTheSelectedCardUnfoldsItsButtonsAndTheyFollowTheLanguage) {
  model.show({card(1, kNow + kMinute), card(2, kNow + kMinute, HomeRow::CardKind::trash)});
  EXPECT_TRUE(buttonLabels(model.index(0)).isEmpty());
  model.setCardStates(2, {}, {});
  EXPECT_EQ(buttonLabels(model.index(1)), (QStringList{"Restore", "Delete from this device"}));

  QSignalSpy changes(&model, &QAbstractItemModel::dataChanged);
  model.setMoment(AppLang::ru, kNow);
  ASSERT_EQ(changes.count(), 1);
  // The third argument of dataChanged is the list of changed roles. A language switch has to name
  // the buttons there, or a view that relies on the list would keep the old labels.
  EXPECT_TRUE(changes.first().at(2).value<QList<int>>().contains(HomeListModel::ButtonsRole));
  EXPECT_EQ(buttonLabels(model.index(1)), (QStringList{"Восстановить", "Удалить с устройства"}));

  changes.clear();
  model.setMoment(AppLang::ru, kNow + kMinute);
  EXPECT_FALSE(changes.first().at(2).value<QList<int>>().contains(HomeListModel::ButtonsRole))
      << "the clock alone leaves the buttons be";
}

TEST_F(HomeListModelTest, TheClockMovesDueTextsAndUrgency) {
  // At 61 minutes ahead the card is not yet urgent; two minutes later 59 are left and it is.
  model.show({card(1, kNow + 61 * kMinute)});
  EXPECT_FALSE(model.index(0).data(HomeListModel::UrgentRole).toBool());
  model.setMoment(AppLang::en, kNow + 2 * kMinute);
  EXPECT_TRUE(model.index(0).data(HomeListModel::UrgentRole).toBool());
  EXPECT_EQ(model.index(0).data(HomeListModel::RelativeTextRole).toString(),
            QStringLiteral("· in 59 min"));
}

TEST_F(HomeListModelTest, ArrowKeysFindTheNextCardOverHeadingsAndOtherRows) {
  model.show({{.kind = HomeRow::Kind::CreatedBanner, .key = QStringLiteral("created")},
              heading("overdue", 1),
              card(1, kNow - kMinute),
              heading("today", 2),
              card(2, kNow + kMinute),
              card(3, kNow + 2 * kMinute),
              {.kind = HomeRow::Kind::ClearTrash, .key = QStringLiteral("clear-trash")}});
  // Rows 2, 4 and 5 are cards. Starting at -1 or 7 means standing just outside the seven rows, and
  // -1 as a result means no card lies that way: after row 5 there is just the clear-trash row.
  const struct {
    int from;
    int direction;
    int expected;
  } cases[] = {{-1, 1, 2}, {0, 1, 2},  {2, 1, 4},   {4, 1, 5}, {5, 1, -1},
               {7, -1, 5}, {4, -1, 2}, {2, -1, -1}, {3, -1, 2}};
  for (const auto& c : cases) {
    EXPECT_EQ(model.nextCardRow(c.from, c.direction), c.expected)
        << "from " << c.from << " by " << c.direction;
  }
  EXPECT_EQ(model.index(1).data(HomeListModel::SpokenTextRole).toString(),
            QStringLiteral("OVERDUE, 1"));

  model.show({heading("today", 0)});
  EXPECT_EQ(model.nextCardRow(-1, 1), -1) << "a section without cards";
}

TEST(CardFactsTest, AScreenReaderHearsTheCardAsOneSentenceWithItsState) {
  HomeRow overdue = card(1, kNow - 5 * kMinute);
  overdue.reminder->text = QStringLiteral("Pay the rent");
  overdue.reminder->nagCount = 1;
  HomeRow soon = card(2, kNow + 90 * kMinute);
  soon.reminder->text = QStringLiteral("Call Ann");
  soon.reminder->origin = QStringLiteral("Bob");
  HomeRow done = card(3, kNow - 60 * kMinute, HomeRow::CardKind::completed);
  HomeRow trashed = card(4, kNow + 60 * kMinute, HomeRow::CardKind::trash);
  HomeRow note = card(5, 0, HomeRow::CardKind::note);
  // The spoken sentence joins its parts with commas and leaves out what a card lacks: the overdue
  // one has no relative time, and the note has nothing but its text. The circle restores a
  // completed or trashed card and marks the others done.
  const struct {
    HomeRow row;
    AppLang lang;
    const char* spoken;
    const char* circle;
  } cases[] = {
      {overdue, AppLang::en, "Pay the rent, overdue, today at 09:55, Repeats: 1", "Mark done"},
      {soon, AppLang::en, "Call Ann, today at 11:30, in 1 h 30 m, from Bob", "Mark done"},
      {done, AppLang::en, "r3, today at 09:00, done", "Restore"},
      {trashed, AppLang::ru, "r4, сегодня в 11:00, через 1 ч, в корзине", "Восстановить"},
      {note, AppLang::fr, "r5", "Marquer comme terminé"},
  };
  for (const auto& c : cases) {
    const CardFacts facts = CardFacts::of(c.row, c.lang, kNow);
    EXPECT_EQ(facts.spokenText.toStdString(), c.spoken);
    EXPECT_EQ(facts.circleName.toStdString(), c.circle);
  }
}

TEST(CardFactsTest, DueLineByCardKindAndTime) {
  struct Case {
    HomeRow row;
    bool overdue;
    bool urgent;
    bool hasDue;
    bool hasRelative;
  };
  // Due exactly now already counts as overdue and has no relative time. A note shows no due line
  // even when it carries a time. A completed card past its time is not overdue and drops the
  // relative text, while a trashed one keeps it.
  const Case cases[] = {
      {card(1, kNow), true, true, true, false},
      {card(2, kNow + 59 * kMinute), false, true, true, true},
      {card(3, kNow + 61 * kMinute), false, false, true, true},
      {card(4, kNow - kMinute, HomeRow::CardKind::note), false, false, false, false},
      {card(5, kNow - kMinute, HomeRow::CardKind::completed), false, false, true, false},
      {card(6, kNow - kMinute, HomeRow::CardKind::trash), false, false, true, true},
  };
  for (const Case& c : cases) {
    const CardFacts facts = CardFacts::of(c.row, AppLang::en, kNow);
    SCOPED_TRACE(c.row.key.toStdString());
    EXPECT_EQ(facts.overdue, c.overdue);
    EXPECT_EQ(facts.urgent, c.urgent);
    EXPECT_EQ(!facts.dueText.isEmpty(), c.hasDue);
    EXPECT_EQ(!facts.relativeText.isEmpty(), c.hasRelative);
  }
}

TEST(CardFactsTest, OriginLinksOnlyToWebAddressesAndBlankTitlesReadMessage) {
  HomeRow row = card(1, kNow + kMinute);
  row.reminder->text = QStringLiteral("  ");
  row.reminder->nagCount = 2;
  row.reminder->origin = QStringLiteral("Anna");
  // The second of each pair is the link that may come out: http and https addresses pass
  // unchanged, the others become an empty string while the origin's name is still shown.
  const std::pair<const char*, const char*> links[] = {
      {"https://example.org/m/1", "https://example.org/m/1"},
      {"http://example.org", "http://example.org"},
      {"file:///etc/passwd", ""},
      {"javascript:alert(1)", ""},
      {"not an address", ""}};
  for (const auto& [link, expected] : links) {
    row.reminder->originUrl = QString::fromLatin1(link);
    const CardFacts facts = CardFacts::of(row, AppLang::fr, kNow);
    EXPECT_EQ(facts.originUrl, QString::fromLatin1(expected)) << link;
    EXPECT_EQ(facts.originText, QStringLiteral("de Anna"));
    EXPECT_EQ(facts.title, QStringLiteral("Message"));
    EXPECT_EQ(facts.repeatText, QStringLiteral("Répétitions : 2"));
  }
}

}  // namespace
}  // namespace tickvale::testing
