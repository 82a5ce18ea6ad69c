/*
 * Splits an instant into local date and clock time, converting a 24-hour day through Qt once and
 * then subtracting its midnight.
 */
#include "controller/local_days.h"

#include <QDateTime>

namespace tickvale {
namespace {

constexpr qint64 kDayMs = 86'400'000;

}  // namespace

LocalDays::LocalTime LocalDays::at(qint64 ms) {
  // upper_bound finds the first day starting after ms, so only the day before that can hold ms;
  // the end test rejects instants in a gap.
  if (auto day = _daysByStart.upper_bound(ms); day != _daysByStart.begin()) {
    --day;
    if (ms < day->second.endMs) {
      return {day->second.date, QTime::fromMSecsSinceStartOfDay(int(ms - day->first))};
    }
  }
  const QDateTime local = QDateTime::fromMSecsSinceEpoch(ms);
  const qint64 startMs = local.date().startOfDay().toMSecsSinceEpoch();
  const qint64 endMs = local.date().addDays(1).startOfDay().toMSecsSinceEpoch();
  if (endMs - startMs == kDayMs) _daysByStart.emplace(startMs, Day{local.date(), endMs});
  return {local.date(), local.time()};
}

}  // namespace tickvale
