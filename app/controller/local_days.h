#pragma once

#include <QDate>
#include <QTime>
#include <QtGlobal>

#include <map>

namespace tickvale {

// The local calendar day and clock time of instants, without a time-zone conversion for each:
// thousands of due times fall on a few hundred days, and an ordinary day is 24 hours from its
// local midnight, so one conversion per day places every instant in it. A day on which the
// offset changes (daylight saving) is not kept: each of its instants is converted on its own.
class LocalDays {
 public:
  struct LocalTime {
    QDate date;
    QTime time;
  };

  LocalTime at(qint64 ms);

 private:
  struct Day {
    QDate date;
    qint64 endMs;
  };

  // Ordinary days met so far, by the instant of their local midnight.
  std::map<qint64, Day> _daysByStart;
};

}  // namespace tickvale
