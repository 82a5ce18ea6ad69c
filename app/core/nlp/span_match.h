#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

namespace tickvale {

// One date/time candidate found in the (normalized) reminder text. Offsets are UTF-16 positions.
struct SpanMatch {
  qsizetype start = 0;
  qsizetype end = 0;
  QString text;
  // The moment the candidate stands for; a date without a time of day carries 12:00. Invalid
  // when the moment cannot be represented (a huge amount or year).
  QDateTime when;
  // A calendar day was named: a relative offset, a day word, a day of a month, a numeric date.
  bool isDate = false;
  bool isWeekday = false;
  // A clock time, part of day or exact offset is known.
  bool hasTime = false;
  // The hour needs no am/pm guess.
  bool isExplicit = false;
  // An exact offset from now in minutes or hours.
  bool isExact = false;
  // The word for tomorrow with no part of day after it.
  bool isBareTomorrow = false;
  // The hour of the part of the day the phrase names («вечером»: 20), when its time comes from
  // one: a clock time beside it is read in that half of the day.
  std::optional<int> partOfDayHour;

  qsizetype length() const { return end - start; }
  bool overlaps(const SpanMatch& other) const { return start < other.end && other.start < end; }
};

}  // namespace tickvale
