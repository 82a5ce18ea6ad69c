/*
 * Checks how Russian, English and French date phrases are found in a text and turned into due
 * times. findDateAndRelativeSpans is run on whole phrases against a fixed "now", and its spans are
 * compared by text, time and flags. The later tests call the parts directly: SpanCandidates for
 * overlaps, and resolveWeekday, resolveMonthDay, addMonths and daysInMonth for the calendar
 * arithmetic. Since "now" is always passed in, the expected dates do not depend on the day the
 * tests run.
 */
#include "core/nlp/date_spans.h"

#include <gtest/gtest.h>

#include "core/nlp/date_resolution.h"
#include "core/nlp/local_calendar.h"
#include "core/nlp/span_candidates.h"
#include "nlp_test_support.h"

namespace tickvale {
namespace {

using testing::local;

// Each flag has its own bit, so a table row can state all six in one number. A further flag needs
// the next free power of two and a term in flagsOf.
constexpr unsigned kDate = 1;
constexpr unsigned kWeekday = 2;
constexpr unsigned kTime = 4;
constexpr unsigned kExplicit = 8;
constexpr unsigned kExact = 16;
constexpr unsigned kBareTomorrow = 32;

// Packs the flags into one value, so that comparing it also catches a flag that is set without
// being expected.
unsigned flagsOf(const SpanMatch& span) {
  return (span.isDate ? kDate : 0u) | (span.isWeekday ? kWeekday : 0u) |
         (span.hasTime ? kTime : 0u) | (span.isExplicit ? kExplicit : 0u) |
         (span.isExact ? kExact : 0u) | (span.isBareTomorrow ? kBareTomorrow : 0u);
}

struct SpanCase {
  // Local time, and part of the case: "в пятницу вечером" said on a Friday at 18:00 means 20:00
  // that day, but at 21:00 it means the Friday after.
  const char* now;
  const char* text;
  // Differs from the input only in the last row: a clock time in front of a date is not joined to
  // it, so "в 10 завтра" yields "в 10" first.
  const char* spanText;  // of the first candidate
  // A day without a time is set to 12:00, and kTime stays clear to show that the hour was not
  // given. Exact offsets count from the current minute instead: 10:00 plus "5 МИН" is 10:05.
  const char* when;
  // kExplicit goes with parts of the day, exact offsets and "7pm", but not with a plain hour:
  // "завтра в 10" has kTime alone, "завтра утром в 8" has both.
  unsigned flags;
};

// 2026-12-16 is a Wednesday, 2026-12-18 a Friday, 2026-12-20 a Sunday.
constexpr SpanCase kFirstSpans[] = {
    {"2026-12-16T10:00", "через 2 недели", "через 2 недели", "2026-12-30T12:00", kDate},
    {"2026-12-16T10:00", "через 3 дня", "через 3 дня", "2026-12-19T12:00", kDate},
    {"2026-12-16T10:00", "через 1 сутки", "через 1 сутки", "2026-12-17T12:00", kDate},
    {"2027-01-31T10:00", "через 1 месяц", "через 1 месяц", "2027-02-28T12:00", kDate},
    {"2026-12-16T10:00", "ЧЕРЕЗ 5 МИН", "ЧЕРЕЗ 5 МИН", "2026-12-16T10:05",
     kDate | kTime | kExplicit | kExact},
    {"2026-12-16T10:00", "in an hour", "in an hour", "2026-12-16T11:00",
     kDate | kTime | kExplicit | kExact},
    {"2026-12-16T10:00", "in 2 mins", "in 2 mins", "2026-12-16T10:02",
     kDate | kTime | kExplicit | kExact},
    {"2026-12-16T10:00", "in 2 months", "in 2 months", "2027-02-16T12:00", kDate},
    {"2026-12-16T10:00", "dans une demi-heure", "dans une demi-heure", "2026-12-16T10:30",
     kDate | kTime | kExplicit | kExact},
    {"2026-12-16T10:00", "dans deux semaines", "dans deux semaines", "2026-12-30T12:00", kDate},
    {"2026-12-16T10:00", "dans 3 mois", "dans 3 mois", "2027-03-16T12:00", kDate},
    {"2026-12-16T10:00", "dans 10 min", "dans 10 min", "2026-12-16T10:10",
     kDate | kTime | kExplicit | kExact},
    {"2026-12-16T10:00", "tomorrow", "tomorrow", "2026-12-17T12:00", kDate | kBareTomorrow},
    {"2026-12-16T10:00", "tomorrow evening", "tomorrow evening", "2026-12-17T20:00",
     kDate | kTime | kExplicit},
    {"2026-12-16T10:00", "après-demain matin", "après-demain matin", "2026-12-18T06:00",
     kDate | kTime | kExplicit},
    {"2026-12-16T10:00", "aujourd’hui", "aujourd’hui", "2026-12-16T12:00", kDate},
    // Two spaces: not the part of day «в полдень», so no time.
    {"2026-12-16T10:00", "завтра в  полдень", "завтра в  полдень", "2026-12-17T12:00", kDate},
    {"2026-12-16T23:00", "tonight", "tonight", "2026-12-17T20:00", kDate | kTime | kExplicit},
    {"2026-12-16T23:00", "ce soir", "ce soir", "2026-12-17T20:00", kDate | kTime | kExplicit},
    {"2026-12-20T10:00", "next monday", "next monday", "2026-12-21T12:00", kWeekday},
    {"2026-12-18T10:00", "в пятницу", "в пятницу", "2026-12-25T12:00", kWeekday},
    {"2026-12-18T18:00", "в пятницу вечером", "в пятницу вечером", "2026-12-18T20:00",
     kWeekday | kTime | kExplicit},
    {"2026-12-18T21:00", "в пятницу вечером", "в пятницу вечером", "2026-12-25T20:00",
     kWeekday | kTime | kExplicit},
    {"2026-12-16T10:00", "le samedi prochain", "le samedi prochain", "2026-12-19T12:00", kWeekday},
    {"2026-12-16T10:00", "thurs night", "thurs night", "2026-12-17T00:00",
     kWeekday | kTime | kExplicit},
    {"2027-05-06T10:00", "5 мая", "5 мая", "2028-05-05T12:00", kDate},
    {"2027-05-05T10:00", "5 мая", "5 мая", "2027-05-05T12:00", kDate},
    {"2026-12-16T10:00", "13.05", "13.05", "2027-05-13T12:00", kDate},
    {"2026-12-16T10:00", "1.2.2030", "1.2.2030", "2030-02-01T12:00", kDate},
    {"2026-12-16T10:00", "March 3rd, 2030", "March 3rd, 2030", "2030-03-03T12:00", kDate},
    {"2026-12-16T10:00", "3rd of March", "3rd of March", "2027-03-03T12:00", kDate},
    {"2026-12-16T10:00", "le 1er mai", "le 1er mai", "2027-05-01T12:00", kDate},
    {"2026-12-16T10:00", "15 janv", "15 janv", "2027-01-15T12:00", kDate},
    {"2026-12-16T10:00", "31 апреля 2027", "31 апреля 2027", "2027-05-01T12:00", kDate},
    {"2026-12-16T10:00", "this evening", "this evening", "2026-12-16T20:00", kTime | kExplicit},
    {"2026-12-16T10:00", "ночью", "ночью", "2026-12-17T00:00", kTime | kExplicit},
    // Clock times attach to the date before them.
    {"2026-12-16T10:00", "завтра в 10", "завтра в 10", "2026-12-17T10:00", kDate | kTime},
    {"2026-12-16T10:00", "завтра утром в 8", "завтра утром в 8", "2026-12-17T08:00",
     kDate | kTime | kExplicit},
    {"2026-12-16T10:00", "вечером в 7", "вечером в 7", "2026-12-16T19:00", kTime | kExplicit},
    {"2026-12-16T10:00", "friday, at 7pm", "friday, at 7pm", "2026-12-18T19:00",
     kWeekday | kTime | kExplicit},
    {"2026-12-16T10:00", "в 10 завтра", "в 10", "2026-12-16T10:00", kTime},
};

TEST(DateSpansTest, FirstCandidateTable) {
  for (const SpanCase& c : kFirstSpans) {
    SCOPED_TRACE(::testing::Message() << c.now << " «" << c.text << "»");
    const QList<SpanMatch> spans =
        findDateAndRelativeSpans(QString::fromUtf8(c.text), local(c.now), {});
    // EXPECT with continue, not ASSERT, lets the remaining rows run after a phrase that finds
    // nothing, and keeps first() from being called on an empty list.
    EXPECT_FALSE(spans.isEmpty());
    if (spans.isEmpty()) continue;
    EXPECT_EQ(spans.first().text, QString::fromUtf8(c.spanText));
    EXPECT_EQ(spans.first().when, local(c.when))
        << spans.first().when.toString(Qt::ISODate).toStdString();
    EXPECT_EQ(flagsOf(spans.first()), c.flags);
  }
}

// Numbers outside the calendar are refused: month 13, day 32, day 0. A day up to 31 is accepted
// even in a shorter month, which is why "31 апреля 2027" appears in the table above as 1 May.
// Words that merely begin like a known one, such as "завтрашний" and "sunday2", do not match
// either.
TEST(DateSpansTest, NotRecognised) {
  for (const char* text :
       {"05.13", "32 мая", "0.5", "a 10h", "in a moment", "завтрашний", "sunday2"}) {
    SCOPED_TRACE(text);
    EXPECT_TRUE(
        findDateAndRelativeSpans(QString::fromUtf8(text), local("2026-12-16T10:00"), {}).isEmpty());
  }
}

TEST(DateSpansTest, SeparateCandidatesAreSortedByStart) {
  const QList<SpanMatch> spans = findDateAndRelativeSpans(
      QStringLiteral("в 10 завтра через 5 минут в 11"), local("2026-12-16T10:00"), {});
  // ASSERT ends the test here if the count is wrong, because the lines below index up to 3.
  ASSERT_EQ(spans.size(), 4);
  EXPECT_EQ(spans[0].text, QStringLiteral("в 10"));
  EXPECT_EQ(spans[1].text, QStringLiteral("завтра"));
  // An exact offset takes no clock time after it.
  EXPECT_EQ(spans[2].text, QStringLiteral("через 5 минут"));
  EXPECT_EQ(spans[3].text, QStringLiteral("в 11"));
}

TEST(DateSpansTest, OverlapRuleKeepsTheLongerOrTheEarlier) {
  // The text is only a label that tells which candidate survived; it is not meant to fit the
  // length from start to end.
  auto span = [](qsizetype start, qsizetype end, const char* text) {
    SpanMatch match;
    match.start = start;
    match.end = end;
    match.text = QString::fromUtf8(text);
    return match;
  };
  SpanCandidates candidates;
  candidates.addCandidate(span(0, 5, "a"));
  candidates.addCandidate(span(10, 12, "b"));
  // Runs from 3 to 6 and so overlaps "a", whose length of 5 beats 3. The next one is as long as
  // "a", and on a tie the candidate already held stays.
  candidates.addCandidate(span(3, 6, "shorter, dropped"));
  candidates.addCandidate(span(0, 5, "equal, dropped"));
  // Length 5 against 2 for "b", so the newcomer takes its place. "a" ends at 5 and is not touched.
  candidates.addCandidate(span(9, 14, "longer, replaces b"));
  ASSERT_EQ(candidates.items().size(), 2);
  EXPECT_EQ(candidates.items()[0].text, QStringLiteral("a"));
  EXPECT_EQ(candidates.items()[1].text, QStringLiteral("longer, replaces b"));
}

TEST(DateSpansTest, ResolveWeekday) {
  const QDateTime friday = local("2026-12-18T18:00");
  // Without an hour, today's weekday means a week later. The table has the same result for a
  // Friday at 10:00, when noon is still ahead.
  EXPECT_EQ(resolveWeekday(5, std::nullopt, friday), local("2026-12-25T12:00"));
  // With an hour, today counts as long as that hour is still to come: 20 is after 18:00, while 6
  // in the next call has passed and moves to the 25th.
  EXPECT_EQ(resolveWeekday(5, 20, friday), local("2026-12-18T20:00"));
  EXPECT_EQ(resolveWeekday(5, 6, friday), local("2026-12-25T06:00"));
  EXPECT_EQ(resolveWeekday(1, std::nullopt, friday), local("2026-12-21T12:00"));
  EXPECT_EQ(resolveWeekday(4, 0, friday), local("2026-12-24T00:00"));
}

TEST(DateSpansTest, ResolveMonthDay) {
  const QDateTime now = local("2026-12-16T10:00");
  EXPECT_EQ(resolveMonthDay(12, 16, std::nullopt, now), local("2026-12-16T12:00"));
  EXPECT_EQ(resolveMonthDay(12, 15, std::nullopt, now), local("2027-12-15T12:00"));
  // A day past the end of the month runs on into the next one. 30 February 2026 would be 2 March,
  // which is already over, so the year moves to 2027, where 28 days of February again lead to 2
  // March.
  EXPECT_EQ(resolveMonthDay(2, 30, std::nullopt, now), local("2027-03-02T12:00"));
  // A year that is given is kept even when the date lies in the past; only a date without a year
  // is moved forward.
  EXPECT_EQ(resolveMonthDay(5, 5, 2020, now), local("2020-05-05T12:00"));
  EXPECT_FALSE(resolveMonthDay(5, 5, 0, now).isValid());
  // 1 December has passed, so the next one would fall in year 10000, and the result is an invalid
  // QDateTime.
  EXPECT_FALSE(resolveMonthDay(12, 1, std::nullopt, local("9999-12-16T10:00")).isValid());
}

TEST(DateSpansTest, AddMonthsClampsTheDay) {
  EXPECT_EQ(addMonths(local("2027-01-31T12:00"), 1), local("2027-02-28T12:00"));
  EXPECT_EQ(addMonths(local("2028-01-31T12:00"), 1), local("2028-02-29T12:00"));
  // 14 months from December 2026 cross two year ends: month 12 + 14 = 26, which is February 2028.
  EXPECT_EQ(addMonths(local("2026-12-16T12:00"), 14), local("2028-02-16T12:00"));
  EXPECT_EQ(addMonths(local("2026-03-31T08:15:30"), -1), local("2026-02-28T08:15:30"));
  // A huge count must give an invalid date and not wrap round to a plausible one.
  EXPECT_FALSE(addMonths(local("2026-12-16T12:00"), 999999999999).isValid());
}

TEST(DateSpansTest, DaysInMonth) {
  EXPECT_EQ(daysInMonth(2026, 2), 28);
  EXPECT_EQ(daysInMonth(2028, 2), 29);
  // Years divisible by 100 are leap years only if 400 divides them too, hence 28 days in 2100 and
  // 29 in 2000.
  EXPECT_EQ(daysInMonth(2100, 2), 28);
  EXPECT_EQ(daysInMonth(2000, 2), 29);
  EXPECT_EQ(daysInMonth(2026, 4), 30);
  // Months outside 1 to 12 still give an answer: 31, the length of the January after and, for
  // month 0, of the December before.
  EXPECT_EQ(daysInMonth(2026, 13), 31);
  EXPECT_EQ(daysInMonth(2027, 0), 31);
}

}  // namespace
}  // namespace tickvale
