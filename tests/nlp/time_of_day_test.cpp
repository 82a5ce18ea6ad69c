/*
 * Checks how clock times are found in Russian, English and French text, and how part-of-day words
 * become hours. Table rows go through timesIn, which derives the ScriptPresence from the same text
 * it searches, so a row needs just its input and expected result. The two helpers for meridiem
 * words and whole phrases are tested directly.
 */
#include "core/nlp/time_of_day.h"

#include <gtest/gtest.h>

namespace tickvale {
namespace {

struct TimeCase {
  const char* text;
  const char* match;
  int hour;
  int minute;
  // False while the hour can still mean morning or evening, as in "в 7"; true for "в 15", "в 0"
  // and the bare, zero-padded "07:30".
  bool isExplicit;
};

constexpr TimeCase kTimes[] = {
    {"в 7", "в 7", 7, 0, false},
    {"в 7 вечера", "в 7 вечера", 19, 0, true},
    {"В 12 ДНЯ", "В 12 ДНЯ", 12, 0, true},
    {"в 12 ночи", "в 12 ночи", 0, 0, true},
    {"в 3 ночи", "в 3 ночи", 3, 0, true},
    {"в 2 днём", "в 2 днём", 14, 0, true},
    {"в 0", "в 0", 0, 0, true},
    {"в 15", "в 15", 15, 0, true},
    {"в 10:30", "в 10:30", 10, 30, false},
    {"at 5pm", "at 5pm", 17, 0, true},
    {"5 p.m.", "5 p.m.", 17, 0, true},
    {"5PM", "5PM", 17, 0, true},
    {"at 12am", "at 12am", 0, 0, true},
    {"at 12pm", "at 12pm", 12, 0, true},
    {"at 7", "at 7", 7, 0, false},
    {"at 7 in the evening", "at 7 in the evening", 19, 0, true},
    {"at 12 at night", "at 12 at night", 0, 0, true},
    {"at 9:45 a.m.", "at 9:45 a.m.", 9, 45, true},
    {"à 18h30", "à 18h30", 18, 30, true},
    {"à 7h du soir", "à 7h du soir", 19, 0, true},
    {"à 3h de l'après-midi", "à 3h de l'après-midi", 15, 0, true},
    {"à 12h du matin", "à 12h du matin", 0, 0, true},
    {"à 10:15", "à 10:15", 10, 15, false},
    {"à 10 heures 5", "à 10 heures 5", 10, 5, false},
    {"07:30", "07:30", 7, 30, true},
    {"7:30", "7:30", 7, 30, false},
    {"23:59", "23:59", 23, 59, true},
};

// explicitStarts holds offsets in text; a time beginning at one of them counts as explicit.
QList<TimeComponent> timesIn(const QString& text, const ExplicitTimeStarts& explicitStarts = {}) {
  return extractTimeComponents(text, ScriptPresence(text), explicitStarts);
}

TEST(TimeOfDayTest, ClockTimes) {
  for (const TimeCase& c : kTimes) {
    SCOPED_TRACE(c.text);
    const QList<TimeComponent> times = timesIn(QString::fromUtf8(c.text));
    EXPECT_EQ(times.size(), 1);
    // EXPECT_EQ does not leave the loop, so a wrong count must skip the indexing of times[0].
    if (times.size() != 1) continue;
    EXPECT_EQ(times[0].text, QString::fromUtf8(c.match));
    EXPECT_EQ(times[0].hour, c.hour);
    EXPECT_EQ(times[0].minute, c.minute);
    EXPECT_EQ(times[0].isExplicit, c.isExplicit);
  }
}

TEST(TimeOfDayTest, NotClockTimes) {
  // Near misses must give nothing, not a shorter match: 25 and 75 are out of range, and "12:3" has
  // a one-digit minute.
  for (const char* text :
       {"в 25", "в 7:75", "a 10h", "24:00", "at 25", "в7", "12:3", "1:234", "в 10часов"}) {
    SCOPED_TRACE(text);
    EXPECT_TRUE(timesIn(QString::fromUtf8(text)).isEmpty());
  }
}

TEST(TimeOfDayTest, EarlierPatternWinsAndResultIsSortedByStart) {
  // The 10:30 inside "в 10:30" would also fit as a bare time; three results show that it is
  // reported once, with its preposition.
  const QList<TimeComponent> times = timesIn(QStringLiteral("14:05 и в 10:30, at 6pm"));
  ASSERT_EQ(times.size(), 3);
  EXPECT_EQ(times[0].text, QStringLiteral("14:05"));
  EXPECT_EQ(times[1].text, QStringLiteral("в 10:30"));
  EXPECT_EQ(times[2].text, QStringLiteral("at 6pm"));
}

TEST(TimeOfDayTest, RecordedStartsMakeTheHourExplicit) {
  const QString text = QStringLiteral("в 07:00 и в 7:00");
  EXPECT_FALSE(timesIn(text)[0].isExplicit);
  // After "в" the leading zero alone does not settle the hour. Offset 0 does so for "в 07:00", and
  // the later "в 7:00" stays open.
  const QList<TimeComponent> times = timesIn(text, {0});
  EXPECT_TRUE(times[0].isExplicit);
  EXPECT_FALSE(times[1].isExplicit);
}

TEST(TimeOfDayTest, RussianMeridiem) {
  EXPECT_EQ(applyRuMeridiem(7, u""), 7);
  EXPECT_EQ(applyRuMeridiem(7, u"вечера"), 19);
  EXPECT_EQ(applyRuMeridiem(12, u"дня"), 12);
  EXPECT_EQ(applyRuMeridiem(3, u"ДНЁМ"), 15);
  // "ночи" turns 12 into 0 but leaves 11 alone, while "вечера" moves 7 to 19.
  EXPECT_EQ(applyRuMeridiem(11, u"ночи"), 11);
  EXPECT_EQ(applyRuMeridiem(12, u"ночи"), 0);
  EXPECT_EQ(applyRuMeridiem(12, u"утра"), 0);
  EXPECT_EQ(applyRuMeridiem(5, u"завтра"), 5);
}

TEST(TimeOfDayTest, PartOfDayHour) {
  // No match is nullopt, distinct from midnight's 0. A trailing space is accepted, a doubled inner
  // one is not.
  const std::pair<const char*, std::optional<int>> kPhrases[] = {
      {"Утром ", 6},
      {"in the morning", 6},
      {"le matin", 6},
      {"à midi", 12},
      {"NOON", 12},
      {"après-midi", 15},
      {"днем", 15},
      {"вечера", 20},
      {"tonight", 20},
      {"ce soir", 20},
      {"minuit", 0},
      {"в полночь", 0},
      {"at night", 0},
      {"в  полдень", std::nullopt},
      {"soirée", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& [phrase, hour] : kPhrases) {
    EXPECT_EQ(partOfDayHour(QString::fromUtf8(phrase)), hour) << phrase;
  }
}

}  // namespace
}  // namespace tickvale
