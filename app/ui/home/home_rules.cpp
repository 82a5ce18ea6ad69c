/*
 * Calculations over the reminder lists: the search filter, the status counts with their tooltip,
 * and the wording of a due time. Nothing here keeps state between calls or reads the clock;
 * callers pass the present moment in milliseconds, and day borders follow the local time zone.
 */
#include "ui/home/home_rules.h"

#include <QDateTime>

#include "core/i18n/app_strings.h"
#include "core/nlp/due_format.h"
#include "ui/home/home_texts.h"

namespace tickvale {
namespace {

// Asks for the start of tomorrow instead of adding 24 hours, because a day on which the clocks
// change is shorter or longer than that.
qint64 nextMidnightMs(qint64 nowMs) {
  const QDate tomorrow = QDateTime::fromMSecsSinceEpoch(nowMs).date().addDays(1);
  return tomorrow.startOfDay().toMSecsSinceEpoch();
}

// Expects a query that is already lower-cased; only the reminder's side is converted here.
bool matches(const Reminder& reminder, const QString& query) {
  return reminder.text.toLower().contains(query) ||
         (reminder.origin && reminder.origin->toLower().contains(query));
}

std::vector<Reminder> matching(const std::vector<Reminder>& reminders, const QString& query) {
  std::vector<Reminder> kept;
  for (const Reminder& reminder : reminders) {
    if (matches(reminder, query)) kept.push_back(reminder);
  }
  return kept;
}

}  // namespace

HomeLists filterBySearch(const HomeLists& lists, const QString& query) {
  const QString needle = query.trimmed().toLower();
  // A query of spaces alone counts as empty. " Milk " becomes "milk" and finds "Buy MILK".
  if (needle.isEmpty()) return lists;
  return {matching(lists.active, needle), matching(lists.completed, needle),
          matching(lists.trash, needle), matching(lists.notes, needle)};
}

StatusSummary StatusSummary::of(const HomeLists& unfiltered, qint64 nowMs) {
  StatusSummary summary;
  const qint64 midnight = nextMidnightMs(nowMs);
  for (const Reminder& reminder : unfiltered.active) {
    // A reminder due at this very moment is already overdue, and overdue ones never become
    // nextDueAt. At 20:00, one due at 19:00 is overdue, 23:00 is today, tomorrow's 00:00 is later,
    // and the next due time is 23:00.
    if (reminder.dueAt <= nowMs) {
      ++summary.overdue;
      continue;
    }
    ++(reminder.dueAt < midnight ? summary.today : summary.later);
    if (!summary.nextDueAt || reminder.dueAt < *summary.nextDueAt) {
      summary.nextDueAt = reminder.dueAt;
    }
  }
  summary.notes = static_cast<qsizetype>(unfiltered.notes.size());
  return summary;
}

QString StatusSummary::tooltip(AppLang lang, qint64 nowMs) const {
  const HomeTexts texts = HomeTexts::of(lang);
  QStringList lines;
  if (overdue > 0) lines.append(texts.statusOverdue(overdue));
  if (today > 0) lines.append(texts.statusToday(today));
  if (later > 0) lines.append(texts.statusLater(later));
  if (notes > 0) lines.append(texts.statusNotes(notes));
  if (nextDueAt) {
    const FormattedWhen when = formatWhen(QDateTime::fromMSecsSinceEpoch(*nextDueAt), lang,
                                          QDateTime::fromMSecsSinceEpoch(nowMs));
    lines.append(texts.statusNext(when.relative));
  }
  return lines.isEmpty() ? texts.allClear() : lines.join(u'\n');
}

QString formatDueText(qint64 dueAtMs, AppLang lang, qint64 nowMs) {
  const AppStrings strings = AppStrings::of(lang);
  const FormattedWhen when = formatWhen(QDateTime::fromMSecsSinceEpoch(dueAtMs), lang,
                                        QDateTime::fromMSecsSinceEpoch(nowMs));
  QString day = when.date;
  // Only these two days are replaced by a lower-cased word in the chosen language; other days keep
  // the formatted date.
  if (when.day == u"today") day = strings.today().toLower();
  if (when.day == u"tomorrow") day = strings.tomorrow().toLower();
  return day + u' ' + strings.atWord() + u' ' + when.time;
}

}  // namespace tickvale
