#pragma once

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

#include "core/i18n/app_lang.h"
#include "core/models/reminder.h"

namespace tickvale {

// The four lists the controller hands the home screen.
struct HomeLists {
  std::vector<Reminder> active{};
  std::vector<Reminder> completed{};
  std::vector<Reminder> trash{};
  std::vector<Reminder> notes{};
};

// The lists reduced to the reminders whose text or origin contains the query, trimmed and
// lower-cased; all of them for an empty query. Order is kept.
HomeLists filterBySearch(const HomeLists& lists, const QString& query);

// The status line under the list: how many active reminders are overdue, due later today and
// due after today, and its tooltip.
struct StatusSummary {
  qsizetype overdue = 0;
  qsizetype today = 0;
  qsizetype later = 0;
  qsizetype notes = 0;
  // The earliest due time after now among the active reminders.
  std::optional<qint64> nextDueAt{};

  static StatusSummary of(const HomeLists& unfiltered, qint64 nowMs);
  // One line per non-empty item, or the all-clear text.
  QString tooltip(AppLang lang, qint64 nowMs) const;

  bool operator==(const StatusSummary&) const = default;
};

// A due time as cards and toasts show it: «сегодня в 07:00», "Thu, 5 March at 09:30".
QString formatDueText(qint64 dueAtMs, AppLang lang, qint64 nowMs);

}  // namespace tickvale
