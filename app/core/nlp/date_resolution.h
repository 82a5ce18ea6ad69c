#pragma once

#include <QDateTime>

#include <optional>

namespace tickvale {

// The next such weekday (Monday = 1 ... Sunday = 7) at the hour, or at 12:00 without one. Today
// counts only when an hour is given and today at that hour is still ahead; otherwise a week on.
QDateTime resolveWeekday(int weekday, std::optional<int> hour, const QDateTime& now);

// 12:00 on the day of the month. Without a year: this year's, or next year's once this year's
// date is before today. A day past the month's length carries into the next month.
QDateTime resolveMonthDay(int month, int day, std::optional<int> year, const QDateTime& now);

}  // namespace tickvale
