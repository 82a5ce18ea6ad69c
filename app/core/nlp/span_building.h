#pragma once

#include <QDateTime>
#include <QStringView>

#include <optional>
#include <span>

#include "core/nlp/ecma_syntax.h"
#include "core/nlp/script_presence.h"
#include "core/nlp/span_candidates.h"
#include "core/nlp/span_match.h"
#include "core/nlp/word_tables.h"

namespace tickvale {

// Pieces shared by the passes that turn pattern matches into candidates.

// A pattern with a table's keys, longest first, between head and tail.
EcmaRegex tablePattern(QStringView head, std::span<const WordValue> table, QStringView tail);

// The match's range and text with the moment; no flags set.
SpanMatch spanOf(const RegexMatch& match, QDateTime when);
// An exact offset from now: a date, a time, explicit and exact.
SpanMatch exactSpan(const RegexMatch& match, QDateTime when);
// A calendar day without a time of day.
SpanMatch dateSpan(const RegexMatch& match, QDateTime when);

// The stretch of text from start to end with the moment; no flags set.
SpanMatch stretched(const QString& text, qsizetype start, qsizetype end, QDateTime when);

// A day of a month (group dayGroup) with an optional year (group 3) as a date candidate; a day
// outside 1..31 or an unknown month adds nothing.
void addMonthDay(const RegexMatch& match, std::optional<int> month, int dayGroup,
                 const QDateTime& now, SpanCandidates& candidates);

// A pattern that finds a day (group dayGroup) with a month name (group monthGroup) of a table
// and an optional year (group 3).
struct MonthNamePass {
  Script script;
  EcmaRegex re;
  std::span<const WordValue> months;
  int dayGroup;
  int monthGroup;
};

// Every match of the pass as a date candidate; nothing when the text lacks the pass's script.
void addMonthNames(const MonthNamePass& pass, const QString& text, const ScriptPresence& present,
                   const QDateTime& now, SpanCandidates& candidates);

// A clock time on a given day. An hour that needs an am/pm guess and has passed there is read
// in the afternoon («завтра в 7» said at 7:30 tomorrow … is 19:00).
QDateTime clockOnDay(QDate day, int hour, int minute, bool isExplicit, const QDateTime& now);

// The span names a part of the day that says which half of the day a clock time beside it is
// in. Not the night: it straddles midnight, and which day a night on a named day means is
// for the user to say.
bool steersClockTimes(const SpanMatch& span);

// A clock time typed without its half of the day, read in the half nearest the part of the day
// (`part` is that part's moment): 7 in the evening (20:00) is 19:00, 7 in the morning 07:00.
QDateTime clockInPartOfDay(const QDateTime& part, int hour, int minute);

// 12:00 on today + days; invalid when out of range.
QDateTime noonInDays(const QDateTime& now, qint64 days);

bool onlySpacesAndCommas(QStringView between);

// White space or the punctuation a title may start or end with (, . : ; ! — – -).
constexpr bool isSpaceOrPunctuation(QChar c) {
  switch (c.unicode()) {
    case u',':
    case u'.':
    case u':':
    case u';':
    case u'!':
    case u'—':
    case u'–':
    case u'-':
      return true;
    default:
      return isEcmaWhiteSpace(c.unicode());
  }
}

// The text without the white space and punctuation it ends with («… в пятницу!», "… Friday.").
QStringView withoutClosingPunctuation(QStringView text);

}  // namespace tickvale
