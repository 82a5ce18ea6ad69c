#include "core/nlp/reminder_parser.h"

#include <gtest/gtest.h>

#include "nlp_test_support.h"

namespace tickvale {
namespace {

using testing::local;
using testing::localOrNone;

struct PipelineCase {
  const char* now;
  AppLang lang;
  int morningHour;
  const char* text;
  const char* title;  // unused when due is null
  const char* due;    // null: no result
};

// 2026-12-16 is a Wednesday; 2026-12-18 a Friday.
constexpr PipelineCase kCases[] = {
    // Nothing to read.
    {"2026-12-16T10:00", AppLang::ru, 9, "", "", nullptr},
    {"2026-12-16T10:00", AppLang::ru, 9, " \t\u00a0\u3000 ", "", nullptr},
    {"2026-12-16T10:00", AppLang::ru, 9, "купить хлеб", "", nullptr},
    {"2026-12-16T10:00", AppLang::en, 9, "buy bread", "", nullptr},
    // A day alone takes the morning hour; an unset morning hour means 9:00 for tomorrow.
    {"2026-12-16T10:00", AppLang::ru, 9, "завтра", "", "2026-12-17T09:00"},
    {"2026-12-16T10:00", AppLang::ru, 7, "Завтра", "", "2026-12-17T07:00"},
    {"2026-12-16T10:00", AppLang::ru, 30, "завтра", "", "2026-12-17T09:00"},
    {"2026-12-16T10:00", AppLang::ru, -1, "в пятницу", "", "2026-12-18T12:00"},
    {"2026-12-16T10:00", AppLang::ru, 9, "Напомни мне, пожалуйста, про отчёт в пятницу", "отчёт",
     "2026-12-18T09:00"},
    {"2026-12-18T10:00", AppLang::ru, 9, "Напомни мне, пожалуйста, про отчёт в пятницу", "отчёт",
     "2026-12-25T09:00"},
    {"2026-12-16T10:00", AppLang::ru, 9, "через 2 недели", "", "2026-12-30T09:00"},
    {"2026-12-16T10:00", AppLang::fr, 9, "dans 3 jours", "", "2026-12-19T09:00"},
    {"2027-01-31T10:00", AppLang::ru, 9, "через месяц", "", "2027-02-28T09:00"},
    {"2026-12-16T10:00", AppLang::ru, 9, "5 мая", "", "2027-05-05T09:00"},
    // A part of day keeps its own hour: the morning hour is not used.
    {"2026-12-16T10:00", AppLang::ru, 9, "сегодня вечером", "", "2026-12-16T20:00"},
    // «сегодня» late in the evening: both 9:00 and 12:00 have passed.
    {"2026-12-16T23:00", AppLang::ru, 9, "сегодня", "", nullptr},
    {"2026-12-16T10:00", AppLang::ru, 9, "сегодня", "", "2026-12-16T12:00"},
    // Bare clock times: the evening reading while it is ahead.
    {"2026-12-16T06:00", AppLang::ru, 9, "позвонить маме в 7", "позвонить маме",
     "2026-12-16T19:00"},
    {"2026-12-16T20:00", AppLang::ru, 9, "позвонить маме в 7", "позвонить маме",
     "2026-12-17T07:00"},
    {"2026-12-16T10:00", AppLang::en, 9, "at 7", "", "2026-12-16T19:00"},
    {"2026-12-16T20:00", AppLang::en, 9, "7:30 stand-up", "stand-up", "2026-12-17T07:30"},
    {"2026-12-16T10:00", AppLang::ru, 9, "в 0", "", "2026-12-17T00:00"},
    {"2026-12-16T10:00", AppLang::ru, 9, "в 12", "", "2026-12-16T12:00"},
    {"2026-12-16T13:00", AppLang::ru, 9, "в 12", "", "2026-12-17T12:00"},
    // Explicit hours roll a day ahead once passed.
    {"2026-12-16T08:00", AppLang::ru, 9, "в 7 утра", "", "2026-12-17T07:00"},
    {"2026-12-16T08:00", AppLang::ru, 9, "07:30", "", "2026-12-17T07:30"},
    {"2026-12-16T10:00", AppLang::ru, 9, "в 7 часов вечера", "", "2026-12-16T19:00"},
    {"2026-12-16T10:00", AppLang::ru, 9, "встреча в час дня", "встреча", "2026-12-16T13:00"},
    // A day and a clock time elsewhere in the text.
    {"2026-12-16T10:00", AppLang::ru, 9, "завтра купить хлеб в 7", "купить хлеб",
     "2026-12-17T07:00"},
    {"2026-12-16T10:00", AppLang::ru, 9, "в 7 завтра", "завтра", "2026-12-16T19:00"},
    {"2026-12-16T10:00", AppLang::ru, 9, "завтра утром в 8", "", "2026-12-17T08:00"},
    {"2026-12-16T10:00", AppLang::ru, 9, "послезавтра в 10 врач", "врач", "2026-12-18T10:00"},
    {"2026-12-16T10:00", AppLang::en, 9, "remind me to call Bob tomorrow at 5pm", "call Bob",
     "2026-12-17T17:00"},
    {"2026-12-16T10:00", AppLang::en, 9, "Meeting on March 3rd at 10am", "Meeting",
     "2027-03-03T10:00"},
    {"2026-12-16T10:00", AppLang::en, 9, "call mom in 2 hours please", "call mom",
     "2026-12-16T12:00"},
    {"2026-12-16T10:00", AppLang::en, 9, "pay rent next monday", "pay rent", "2026-12-21T09:00"},
    {"2026-12-16T23:00", AppLang::en, 9, "tonight", "", "2026-12-17T20:00"},
    {"2026-12-16T23:00", AppLang::fr, 9, "ce soir", "", "2026-12-17T20:00"},
    {"2026-12-16T10:00", AppLang::fr, 9, "rappelle-moi d'appeler le médecin demain à 10h",
     "appeler le médecin", "2026-12-17T10:00"},
    {"2026-12-16T10:00", AppLang::fr, 9, "réunion mardi prochain à 14h", "réunion",
     "2026-12-22T14:00"},
    {"2026-12-16T10:00", AppLang::fr, 9, "le 1er mai fête", "fête", "2027-05-01T09:00"},
    {"2026-12-16T10:00", AppLang::fr, 9, "s'il te plaît, de payer la facture le 15 janv",
     "payer la facture", "2027-01-15T09:00"},
    // Shorthand, idioms and the dash.
    {"2026-12-16T10:00", AppLang::ru, 9, "15м позвонить", "позвонить", "2026-12-16T10:15"},
    {"2026-12-16T10:00", AppLang::ru, 9, "через полчаса чай", "чай", "2026-12-16T10:30"},
    {"2026-12-16T10:00", AppLang::ru, 9, "Купить молоко -- срочно завтра", "Купить молоко — срочно",
     "2026-12-17T09:00"},
    // Cyrillic text is rewritten whatever the interface language.
    {"2026-12-16T10:00", AppLang::en, 9, "через час обед", "обед", "2026-12-16T11:00"},
    // An elided article is dropped only before a letter: COMBINING YPOGEGRAMMENI is a mark,
    // though its case folding is the letter «ι».
    {"2026-12-16T10:00", AppLang::en, 9, "d'\u0345 1pm", "d'\u0345", "2026-12-16T13:00"},
    // Past dates, zero offsets and amounts too large to represent give none.
    {"2026-12-16T10:00", AppLang::ru, 9, "5 мая 2020", "", nullptr},
    {"2026-12-16T10:00", AppLang::ru, 9, "через 0 минут", "", nullptr},
    {"2026-12-16T10:00", AppLang::ru, 9, "через 999999999999 дней", "", nullptr},
    {"2026-12-16T10:00", AppLang::ru, 9, "через 99999999999999999999 минут", "", nullptr},
    {"2026-12-16T10:00", AppLang::en, 9, "in 999999999999 months", "", nullptr},
    {"2026-12-16T10:00", AppLang::en, 9, "in 2000000000 weeks", "", nullptr},
    {"2026-12-16T10:00", AppLang::ru, 9, "31.12.9999 конец", "конец", "9999-12-31T09:00"},
    {"2026-12-16T10:00", AppLang::en, 9, "in 5 days", "", "2026-12-21T09:00"},
    // Daylight saving in Paris (clocks go forward on 29 March 2026 at 02:00, back on 25 October
    // at 03:00): clock times stay on the wall clock.
    {"2026-03-28T10:00", AppLang::en, 9, "tomorrow at 9", "", "2026-03-29T09:00"},
    {"2026-03-28T16:00", AppLang::ru, 9, "в 15:00", "", "2026-03-29T15:00"},
    {"2026-10-24T21:00", AppLang::en, 9, "tonight", "", "2026-10-25T20:00"},
    // 02:30 does not exist on 29 March: the clocks jump to 03:00.
    {"2026-03-28T10:00", AppLang::ru, 9, "завтра в 2:30", "", "2026-03-29T03:00"},
};

TEST(ReminderParserTest, PipelineTable) {
  for (const PipelineCase& c : kCases) {
    SCOPED_TRACE(::testing::Message() << c.now << " " << toString(c.lang).toStdString() << " "
                                      << c.morningHour << " «" << c.text << "»");
    const auto parsed =
        parseReminder(QString::fromUtf8(c.text), c.morningHour, c.lang, local(c.now));
    const std::optional<QDateTime> due = localOrNone(c.due);
    EXPECT_EQ(parsed.has_value(), due.has_value());
    if (!due || !parsed) continue;
    EXPECT_EQ(parsed->dueAt(), *due) << parsed->dueAt().toString(Qt::ISODate).toStdString();
    EXPECT_EQ(parsed->title(), QString::fromUtf8(c.title));
  }
}

// Adding minutes and hours is elapsed time, including across both daylight-saving changes.
TEST(ReminderParserTest, ExactOffsetsAreElapsedTime) {
  struct Case {
    const char* now;
    const char* text;
    qint64 seconds;
  };
  constexpr Case kElapsed[] = {
      {"2026-03-29T01:30:00", "через 2 часа позвонить", 7200},
      {"2026-03-29T01:30:00", "in 2 hours", 7200},
      {"2026-10-25T01:30:00", "dans 2 heures", 7200},
      {"2026-10-25T02:10:00", "in 90 minutes", 5400},
      {"2026-12-16T10:00:30", "in half an hour", 1800},
  };
  for (const Case& c : kElapsed) {
    SCOPED_TRACE(c.text);
    const QDateTime now = local(c.now);
    const auto parsed = parseReminder(QString::fromUtf8(c.text), 9, AppLang::ru, now);
    EXPECT_TRUE(parsed.has_value());
    if (!parsed) continue;
    EXPECT_EQ(now.secsTo(parsed->dueAt()), c.seconds);
  }
}

// On 25 October 02:30 happens twice; the earlier one, still on summer time, is meant.
// The other reading of an hour typed without its half of the day, at 10:00 on Wednesday.
TEST(ReminderParserTest, OtherHalfOfTheDay) {
  struct Case {
    AppLang lang;
    const char* text;
    const char* due;
    const char* other;  // null: none offered
  };
  const Case cases[] = {
      {AppLang::ru, "созвон в 10:15", "2026-12-16T22:15", "2026-12-16T10:15"},
      {AppLang::ru, "в 9", "2026-12-16T21:00", "2026-12-17T09:00"},
      {AppLang::en, "call Ann at 5", "2026-12-16T17:00", "2026-12-17T05:00"},
      {AppLang::ru, "завтра в 7", "2026-12-17T07:00", "2026-12-17T19:00"},
      {AppLang::en, "friday at 9", "2026-12-18T09:00", "2026-12-18T21:00"},
      {AppLang::fr, "demain à 9h", "2026-12-17T09:00", "2026-12-17T21:00"},
      {AppLang::en, "in 7 minutes", "2026-12-16T10:07", nullptr},
      // Said which half, or no clock time typed.
      {AppLang::ru, "завтра в 8 вечера", "2026-12-17T20:00", nullptr},
      {AppLang::en, "at 5pm", "2026-12-16T17:00", nullptr},
      {AppLang::ru, "в 15:30", "2026-12-16T15:30", nullptr},
      {AppLang::ru, "завтра", "2026-12-17T09:00", nullptr},
      {AppLang::ru, "в 12", "2026-12-16T12:00", nullptr},
      // The other half of a named day is over.
      {AppLang::ru, "сегодня в 7", "2026-12-16T19:00", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const auto parsed =
        parseReminder(QString::fromUtf8(c.text), 9, c.lang, local("2026-12-16T10:00"));
    ASSERT_TRUE(parsed.has_value());
    EXPECT_EQ(parsed->dueAt(), local(c.due));
    EXPECT_EQ(parsed->otherReading(), localOrNone(c.other));
  }
}

TEST(ReminderParserTest, RepeatedHourTakesTheEarlierMoment) {
  const auto parsed =
      parseReminder(QStringLiteral("завтра в 2:30"), 9, AppLang::ru, local("2026-10-24T10:00"));
  ASSERT_TRUE(parsed.has_value());
  EXPECT_EQ(parsed->dueAt().toUTC(), QDateTime(QDate(2026, 10, 25), QTime(0, 30), Qt::UTC));
}

TEST(ReminderParserTest, CleanText) {
  const std::pair<const char*, const char*> kCases[] = {
      {"  remind me to  call   Bob ", "call Bob"},
      {"Напомни мне, пожалуйста, про отчёт ", "отчёт"},
      {"и что купить хлеб", "купить хлеб"},
      {", — отчёт пожалуйста!!", "отчёт"},
      {"отчёт, пожалуйста", "отчёт,"},
      {"rappelle-moi d’appeler Paul s'il te plait", "appeler Paul"},
      {"l'anniversaire", "anniversaire"},
      {"please", ""},
      {"toast", "toast"},
      {"of course—", "of course"},
  };
  for (const auto& [text, title] : kCases) {
    EXPECT_EQ(cleanText(QString::fromUtf8(text)), QString::fromUtf8(title)) << text;
  }
}

}  // namespace
}  // namespace tickvale
