/*
 * Turns a weekday or a day of a month into one local moment counted from now, using noon when no
 * hour is known.
 */
#include "core/nlp/date_resolution.h"

#include "core/nlp/local_calendar.h"

namespace tickvale {

namespace {

// Calendar arithmetic: the first of the month plus day − 1 days, so 31 April is 1 May.
QDate monthDay(int year, int month, int day) {
  return local_calendar::addDays(QDate(year, month, 1), day - 1);
}

}  // namespace

QDateTime resolveWeekday(int weekday, std::optional<int> hour, const QDateTime& now) {
  const QDate today = now.date();
  // The added 7 keeps the remainder from going negative: from Friday (5) to Monday (1), -4 % 7 is
  // -4, and adding 7 gives 3 days.
  int diff = ((weekday - today.dayOfWeek()) % 7 + 7) % 7;
  if (diff == 0 && !(hour && local_calendar::isAfter(local_calendar::at(today, *hour, 0), now))) {
    diff = 7;
  }
  return local_calendar::at(local_calendar::addDays(today, diff), hour.value_or(12), 0);
}

QDateTime resolveMonthDay(int month, int day, std::optional<int> year, const QDateTime& now) {
  if (year) return local_calendar::at(monthDay(*year, month, day), 12, 0);
  const QDate today = now.date();
  QDate date = monthDay(today.year(), month, day);
  if (date.isValid() && date < today) date = monthDay(today.year() + 1, month, day);
  return local_calendar::at(date, 12, 0);
}

}  // namespace tickvale
