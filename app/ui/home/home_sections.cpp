/*
 * Turns the reminder lists into the flat run of rows that a tab shows, and finds the tab that
 * holds a given id. buildSection picks the path by tab: the active one first sorts reminders into
 * time groups, while the other two copy their list in the order given. No state is kept between
 * calls, and the rows carry their own copies of the reminders.
 */
#include "ui/home/home_sections.h"

#include <QDateTime>

#include <algorithm>
#include <array>

#include "core/i18n/app_strings.h"
#include "ui/home/home_texts.h"

namespace tickvale {
namespace {

// The name goes into the row key and is the same in every language, while the word is the heading
// shown. The cards point into the caller's lists, so a group must not outlive them.
struct Group {
  QString name;
  QString word;
  std::vector<const Reminder*> cards;
};

// Steps by calendar days in local time rather than by 24 hours, so days of 23 or 25 hours keep
// their true ends.
qint64 midnightAfter(qint64 nowMs, int days) {
  const QDate date = QDateTime::fromMSecsSinceEpoch(nowMs).date().addDays(days);
  return date.startOfDay().toMSecsSinceEpoch();
}

QString headingText(const QString& word, AppVisualStyle style) {
  const QString upper = word.toUpper();
  return style == AppVisualStyle::cyberMono ? QStringLiteral("// ") + upper : upper;
}

HomeRow cardRow(const Reminder& reminder, HomeRow::CardKind kind) {
  return {.kind = HomeRow::Kind::Card,
          .key = QStringLiteral("card:") + QString::number(reminder.id),
          .reminder = reminder,
          .cardKind = kind};
}

HomeRow emptyBlock(const QString& message) {
  return {.kind = HomeRow::Kind::Empty, .key = QStringLiteral("empty"), .text = message};
}

void appendGroup(std::vector<HomeRow>& rows, const Group& group, HomeRow::CardKind kind,
                 AppVisualStyle style) {
  // Without this an empty group would leave a heading with no cards under it.
  if (group.cards.empty()) return;
  rows.push_back({.kind = HomeRow::Kind::Heading,
                  .key = QStringLiteral("heading:") + group.name,
                  .text = headingText(group.word, style),
                  .count = static_cast<qsizetype>(group.cards.size())});
  for (const Reminder* reminder : group.cards) rows.push_back(cardRow(*reminder, kind));
}

std::vector<HomeRow> activeSection(const HomeLists& lists, qint64 nowMs, AppLang lang,
                                   AppVisualStyle style) {
  const HomeTexts texts = HomeTexts::of(lang);
  if (lists.active.empty() && lists.notes.empty()) return {emptyBlock(texts.emptyActive())};
  const AppStrings strings = AppStrings::of(lang);
  std::array<Group, 4> groups{Group{QStringLiteral("overdue"), texts.overdueGroup(), {}},
                              Group{QStringLiteral("today"), strings.today(), {}},
                              Group{QStringLiteral("tomorrow"), strings.tomorrow(), {}},
                              Group{QStringLiteral("later"), texts.laterGroup(), {}}};
  // Exclusive upper ends of the first three groups, in their order; later has none. With now at
  // Monday 15:00, a reminder due at 15:00 is overdue because of the +1, 23:59 is today, Tuesday is
  // tomorrow and Wednesday 00:00 is later.
  const std::array<qint64, 3> ends{nowMs + 1, midnightAfter(nowMs, 1), midnightAfter(nowMs, 2)};
  for (const Reminder& reminder : lists.active) {
    // Passing all three ends leaves the index at 3, the last group.
    std::size_t group = 0;
    while (group < ends.size() && reminder.dueAt >= ends[group]) ++group;
    groups[group].cards.push_back(&reminder);
  }
  std::vector<HomeRow> rows;
  for (const Group& group : groups) appendGroup(rows, group, HomeRow::CardKind::active, style);
  Group notes{QStringLiteral("notes"), texts.notesGroup(), {}};
  for (const Reminder& note : lists.notes) notes.cards.push_back(&note);
  appendGroup(rows, notes, HomeRow::CardKind::note, style);
  return rows;
}

}  // namespace

std::vector<HomeRow> buildSection(HomeTab tab, const HomeLists& lists, qint64 nowMs, AppLang lang,
                                  AppVisualStyle style) {
  const HomeTexts texts = HomeTexts::of(lang);
  std::vector<HomeRow> rows;
  switch (tab) {
    case HomeTab::active:
      return activeSection(lists, nowMs, lang, style);
    case HomeTab::completed:
      if (lists.completed.empty()) return {emptyBlock(texts.emptyCompleted())};
      for (const Reminder& reminder : lists.completed) {
        rows.push_back(cardRow(reminder, HomeRow::CardKind::completed));
      }
      return rows;
    case HomeTab::trash:
      if (lists.trash.empty()) return {emptyBlock(texts.emptyTrash())};
      // Comes after the empty check, so the button never stands over an empty trash.
      rows.push_back({.kind = HomeRow::Kind::ClearTrash,
                      .key = QStringLiteral("clear-trash"),
                      .text = texts.clearTrash()});
      for (const Reminder& reminder : lists.trash) {
        rows.push_back(cardRow(reminder, HomeRow::CardKind::trash));
      }
      return rows;
  }
  return rows;
}

// The lists are searched in a fixed order, so an id present in two of them resolves to the first.
std::optional<HomeTab> tabHolding(const HomeLists& lists, qint64 id) {
  const auto holds = [id](const std::vector<Reminder>& list) {
    return std::ranges::any_of(list, [id](const Reminder& reminder) { return reminder.id == id; });
  };
  if (holds(lists.active) || holds(lists.notes)) return HomeTab::active;
  if (holds(lists.completed)) return HomeTab::completed;
  if (holds(lists.trash)) return HomeTab::trash;
  return std::nullopt;
}

}  // namespace tickvale
