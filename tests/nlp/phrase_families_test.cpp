#include "core/nlp/reminder_parser.h"

#include <gtest/gtest.h>

#include <span>

#include "core/nlp/calendar_spans.h"
#include "core/nlp/name_typos.h"
#include "core/nlp/time_of_day.h"
#include "nlp_test_support.h"

namespace tickvale {
namespace {

using testing::local;
using testing::localOrNone;

struct FamilyCase {
  const char* text;
  const char* title;  // unused when due is null
  const char* due;    // null: no result
};

// Every case is read on Wednesday 2026-12-16 at 10:00 with the morning hour at 9, in the
// language given to the runner (the recognisers search all three languages anyway).
void expectCases(AppLang lang, std::span<const FamilyCase> cases) {
  for (const FamilyCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << "«" << c.text << "»");
    const auto parsed =
        parseReminder(QString::fromUtf8(c.text), 9, lang, local("2026-12-16T10:00"));
    const std::optional<QDateTime> due = localOrNone(c.due);
    EXPECT_EQ(parsed.has_value(), due.has_value())
        << (parsed ? parsed->dueAt().toString(Qt::ISODate).toStdString() : "none");
    if (!due || !parsed) continue;
    EXPECT_EQ(parsed->dueAt(), *due) << parsed->dueAt().toString(Qt::ISODate).toStdString();
    EXPECT_EQ(parsed->title(), QString::fromUtf8(c.title));
  }
}

TEST(PhraseFamiliesTest, NoonAndMidnight) {
  constexpr FamilyCase kCases[] = {
      {"call the bank at noon", "call the bank", "2026-12-16T12:00"},
      {"remind me at midnight to take pills", "take pills", "2026-12-17T00:00"},
      {"12 noon lunch", "lunch", "2026-12-16T12:00"},
      {"tomorrow at noon", "", "2026-12-17T12:00"},
      {"à midi et demi déjeuner", "déjeuner", "2026-12-16T12:30"},
      {"demain midi", "", "2026-12-17T12:00"},
      {"vendredi à minuit", "", "2026-12-18T00:00"},
      // «après-midi» holds «midi» but is the afternoon.
      {"cet après-midi", "", "2026-12-16T15:00"},
      {"l'après-midi", "", "2026-12-16T15:00"},
      {"midday-ish", "", nullptr},
  };
  expectCases(AppLang::en, kCases);
}

TEST(PhraseFamiliesTest, DayAfterTomorrowAndColloquialDayWords) {
  constexpr FamilyCase kCases[] = {
      {"water the plants the day after tomorrow", "water the plants", "2026-12-18T09:00"},
      {"day after tomorrow at 9am", "", "2026-12-18T09:00"},
      {"tmrw buy milk", "buy milk", "2026-12-17T09:00"},
      {"tmr at 5pm", "", "2026-12-17T17:00"},
      {"2moro dentist", "dentist", "2026-12-17T09:00"},
      {"movie tonite", "movie", "2026-12-16T20:00"},
      {"сёдня вечером кино", "кино", "2026-12-16T20:00"},
      {"завтра вечерком погулять", "погулять", "2026-12-17T20:00"},
      {"auj acheter du pain", "acheter du pain", "2026-12-16T12:00"},
      {"demain aprèm piscine", "piscine", "2026-12-17T15:00"},
      {"cet aprèm appeler", "appeler", "2026-12-16T15:00"},
      {"appeler Julie le soir", "appeler Julie", "2026-12-16T20:00"},
      {"call the vet tomorrow in the morning", "call the vet", "2026-12-17T06:00"},
      // Not abbreviations of a day.
      {"завтр", "", nullptr},
      {"tmrwx", "", nullptr},
      {"a2moro", "", nullptr},
  };
  expectCases(AppLang::en, kCases);
}

TEST(PhraseFamiliesTest, CompactCompoundAndFractionalDurations) {
  constexpr FamilyCase kCases[] = {
      {"in 1h call back", "call back", "2026-12-16T11:00"},
      {"meeting in 30m", "meeting", "2026-12-16T10:30"},
      {"in 2h30 stand-up", "stand-up", "2026-12-16T12:30"},
      {"in 1h30m", "", "2026-12-16T11:30"},
      {"in 2 hours and 15 minutes", "", "2026-12-16T12:15"},
      {"in an hour and a half check the oven", "check the oven", "2026-12-16T11:30"},
      {"in 2 and a half hours", "", "2026-12-16T12:30"},
      {"in 1.5 hours leave", "leave", "2026-12-16T11:30"},
      {"in a quarter of an hour", "", "2026-12-16T10:15"},
      {"dans 2h30 sortir le gâteau", "sortir le gâteau", "2026-12-16T12:30"},
      {"dans une heure et demie appeler", "appeler", "2026-12-16T11:30"},
      {"dans un quart d'heure", "", "2026-12-16T10:15"},
      {"dans 1,5 heure", "", "2026-12-16T11:30"},
      {"через 1ч 30м позвонить", "позвонить", "2026-12-16T11:30"},
      {"через 1ч30м", "", "2026-12-16T11:30"},
      {"через 2 часа 30 минут выключить духовку", "выключить духовку", "2026-12-16T12:30"},
      {"через два с половиной часа", "", "2026-12-16T12:30"},
      {"через четверть часа", "", "2026-12-16T10:15"},
      // A size or a count is no duration.
      {"Buy a 2m HDMI cable", "", nullptr},
      {"need 2 hours", "", nullptr},
      {"in amsterdam", "", nullptr},
      // Amounts beyond the calendar give nothing rather than a wrong moment.
      {"in 99999999999 years", "", nullptr},
      {"через 99999999999999999999999 лет", "", nullptr},
  };
  expectCases(AppLang::en, kCases);
}

TEST(PhraseFamiliesTest, PeriodsAheadAndSpans) {
  constexpr FamilyCase kCases[] = {
      {"next week review budget", "review budget", "2026-12-23T09:00"},
      {"pay bills next month", "pay bills", "2027-01-16T09:00"},
      {"taxes next year", "taxes", "2027-12-16T09:00"},
      {"la semaine prochaine réviser", "réviser", "2026-12-23T09:00"},
      {"l'année prochaine", "", "2027-12-16T09:00"},
      {"на следующей неделе сдать отчёт", "сдать отчёт", "2026-12-23T09:00"},
      {"в следующем месяце", "", "2027-01-16T09:00"},
      {"two weeks from now follow up", "follow up", "2026-12-30T09:00"},
      {"3 days from now", "", "2026-12-19T09:00"},
      {"in a couple of days", "", "2026-12-18T09:00"},
      {"через пару дней", "", "2026-12-18T09:00"},
      {"через сутки проверить", "проверить", "2026-12-17T09:00"},
      {"через год", "", "2027-12-16T09:00"},
      {"dans 2 ans", "", "2028-12-16T09:00"},
      // «quinze jours» is a fortnight; «huit jours» keeps its eight days.
      {"dans quinze jours", "", "2026-12-30T09:00"},
      {"dans huit jours", "", "2026-12-24T09:00"},
      // The weekend: its Saturday at the morning hour.
      {"car service this weekend", "car service", "2026-12-19T09:00"},
      {"ce week-end ranger le garage", "ranger le garage", "2026-12-19T09:00"},
      {"на выходных съездить на дачу", "съездить на дачу", "2026-12-19T09:00"},
      {"next weekend hike", "hike", "2026-12-26T09:00"},
      {"the weekly report", "", nullptr},
  };
  expectCases(AppLang::en, kCases);
}

TEST(PhraseFamiliesTest, WeekendDuringTheWeekend) {
  const auto atSaturday = [](const char* now) {
    return parseReminder(QStringLiteral("this weekend"), 9, AppLang::en, local(now))->dueAt();
  };
  EXPECT_EQ(atSaturday("2026-12-19T08:00"), local("2026-12-19T09:00"));
  // Past noon on Saturday the weekend's next day is Sunday; on Sunday the next Saturday.
  EXPECT_EQ(atSaturday("2026-12-19T13:00"), local("2026-12-20T09:00"));
  EXPECT_EQ(atSaturday("2026-12-20T13:00"), local("2026-12-26T09:00"));
}

TEST(PhraseFamiliesTest, ClockTimesInWordsAndOClock) {
  constexpr FamilyCase kCases[] = {
      {"call Anna at 7 o'clock", "call Anna", "2026-12-16T19:00"},
      {"dinner 8 in the evening", "dinner", "2026-12-16T20:00"},
      {"8 tonight", "", "2026-12-16T20:00"},
      {"pick up parcel at seven", "pick up parcel", "2026-12-16T19:00"},
      {"at seven thirty pm", "", "2026-12-16T19:30"},
      {"в семь вечера кино", "кино", "2026-12-16T19:00"},
      {"в девять позвонить Ивану", "позвонить Ивану", "2026-12-16T21:00"},
      {"réunion à 7 heures", "réunion", "2026-12-16T19:00"},
      {"dîner à sept heures", "dîner", "2026-12-16T19:00"},
      {"rdv 14h30", "rdv", "2026-12-16T14:30"},
      // Counts after the same words stay counts.
      {"at two stores", "", nullptr},
      {"at one point", "", nullptr},
      {"в три ряда", "", nullptr},
      {"3h de route", "", nullptr},
      {"a 10h", "", nullptr},
  };
  expectCases(AppLang::en, kCases);
}

TEST(PhraseFamiliesTest, HalvesAndQuartersOfTheHour) {
  constexpr FamilyCase kCases[] = {
      {"quarter past 5 pick up kids", "pick up kids", "2026-12-16T17:15"},
      {"half past 6 gym", "gym", "2026-12-16T18:30"},
      {"quarter to 9 catch the bus", "catch the bus", "2026-12-16T20:45"},
      {"ten to 6", "", "2026-12-16T17:50"},
      {"quarter to 1", "", "2026-12-16T12:45"},
      {"в половине седьмого ужин", "ужин", "2026-12-16T18:30"},
      {"полвосьмого утра", "", "2026-12-17T07:30"},
      {"в четверть восьмого выйти", "выйти", "2026-12-16T19:15"},
      {"без четверти девять автобус", "автобус", "2026-12-16T20:45"},
      {"без пяти час", "", "2026-12-16T12:55"},
      {"cours à huit heures et demie", "cours", "2026-12-16T20:30"},
      {"train à 9h moins le quart", "train", "2026-12-16T20:45"},
      {"à 7h et quart", "", "2026-12-16T19:15"},
      // Ranges of counts.
      {"5 to 10 people", "", nullptr},
      {"takes 2 to 3 days", "", nullptr},
  };
  expectCases(AppLang::en, kCases);
}

TEST(PhraseFamiliesTest, ApproximateAndDottedClockTimes) {
  constexpr FamilyCase kCases[] = {
      {"meet Tom around 9", "meet Tom", "2026-12-16T21:00"},
      {"by 5pm send it", "send it", "2026-12-16T17:00"},
      {"часов в 9 позвонить", "позвонить", "2026-12-16T21:00"},
      {"около 9 созвон", "созвон", "2026-12-16T21:00"},
      {"vers 21h appeler Marc", "appeler Marc", "2026-12-16T21:00"},
      {"jeudi vers 15h", "", "2026-12-17T15:00"},
      {"call at 6.30pm", "call", "2026-12-16T18:30"},
      {"call at 6.05pm", "call", "2026-12-16T18:05"},
      {"rdv à 18.30", "rdv", "2026-12-16T18:30"},
      {"в 18.30 тренировка", "тренировка", "2026-12-16T18:30"},
      // Where the dotted form can be a date it stays one.
      {"13.05 день рождения", "день рождения", "2027-05-13T09:00"},
      {"около 9 человек", "", nullptr},
      {"vers 9 personnes", "", nullptr},
      {"price 12.50", "", nullptr},
  };
  expectCases(AppLang::en, kCases);
}

TEST(PhraseFamiliesTest, DottedMinutesAndFrenchHoursAfterAClockWordOrADay) {
  constexpr FamilyCase kCases[] = {
      {"созвон завтра в 9.05", "созвон", "2026-12-17T09:05"},
      {"dentist tomorrow at 8.12", "dentist", "2026-12-17T08:12"},
      {"appel demain à 9.05", "appel", "2026-12-17T09:05"},
      {"call Ann at 2.11", "call Ann", "2026-12-16T14:11"},
      {"встреча в 13.05", "встреча", "2026-12-16T13:05"},
      {"rdv demain 8.45", "rdv", "2026-12-17T08:45"},
      {"сегодня 18.05 забрать посылку", "забрать посылку", "2026-12-16T18:05"},
      {"в четверг 9.05 созвон", "созвон", "2026-12-17T09:05"},
      // A French hour with «h» joins the day before it, unless it measures a span.
      {"dentiste jeudi 16h", "dentiste", "2026-12-17T16:00"},
      {"appel demain 9h", "appel", "2026-12-17T09:00"},
      {"lundi 8h réunion", "réunion", "2026-12-21T08:00"},
      {"demain 3h de route", "3h de route", "2026-12-17T09:00"},
      {"faire 3h de sport", "", nullptr},
      // Standing alone, or after anything else, the pair stays a date.
      {"встреча 13.05", "встреча", "2027-05-13T09:00"},
      {"report due 2.11", "report due", "2027-11-02T09:00"},
      {"price 12.50", "", nullptr},
  };
  expectCases(AppLang::en, kCases);
}

TEST(PhraseFamiliesTest, BareMinutesAfterHoursAndNoPartOfDayInsideAWord) {
  constexpr FamilyCase kCases[] = {
      {"in 3 hours 15", "", "2026-12-16T13:15"},
      {"in 2 hours 30 call", "call", "2026-12-16T12:30"},
      {"через 2 часа 30 позвонить", "позвонить", "2026-12-16T12:30"},
      {"dans 2 heures 10 appel", "appel", "2026-12-16T12:10"},
      // A count, a decimal or more than an hour of minutes stays in the title.
      {"in 2 hours 5 people", "5 people", "2026-12-16T12:00"},
      {"in 1 hour 2.5 km run", "2.5 km run", "2026-12-16T11:00"},
      {"in 2 hours 90", "90", "2026-12-16T12:00"},
      // "night" inside "fortnight" is no part of the day: the morning hour applies, as for weeks.
      {"in a fortnight dentist", "dentist", "2026-12-30T09:00"},
      {"tonight movie", "movie", "2026-12-16T20:00"},
  };
  expectCases(AppLang::en, kCases);
}

// «в 5 подъезде» is the fifth entrance, not five o'clock; «в 8 ч» and «в 10 ч 30 мин» are
// clock times written short.
TEST(PhraseFamiliesTest, NumberedPlacesAndShortHours) {
  constexpr FamilyCase kCases[] = {
      {"встреча в 5 подъезде", "", nullptr},
      {"в 2 комнате собрание", "", nullptr},
      {"встреча в 3 корпусе в 7 вечера", "встреча в 3 корпусе", "2026-12-16T19:00"},
      {"зал в 8 ч", "зал", "2026-12-16T20:00"},
      {"в 8 ч. утра зал", "зал", "2026-12-17T08:00"},
      {"созвон в 10 ч 30 мин", "созвон", "2026-12-16T22:30"},
      {"созвон в 10 часов 30 минут", "созвон", "2026-12-16T22:30"},
      // Still clock times: a person after the hour, or more minutes than an hour holds.
      {"позвонить в 5 маме", "позвонить маме", "2026-12-16T17:00"},
      {"в 7 часов 75 минут", "75 минут", "2026-12-16T19:00"},
  };
  expectCases(AppLang::ru, kCases);
}

TEST(PhraseFamiliesTest, WordsOfTheDateLeaveTheTitleWithIt) {
  constexpr FamilyCase kCases[] = {
      {"оплатить до 12.03", "оплатить", "2027-03-12T09:00"},
      {"созвон в следующую среду", "созвон", "2026-12-23T09:00"},
      {"созвон в эту пятницу в 10", "созвон", "2026-12-18T10:00"},
      {"réunion ce vendredi", "réunion", "2026-12-18T09:00"},
      {"rapport pour lundi", "rapport", "2026-12-21T09:00"},
      {"à rendre avant jeudi", "à rendre", "2026-12-17T09:00"},
      {"send it by Friday", "send it", "2026-12-18T09:00"},
      {"gift for 12.03", "gift", "2027-03-12T09:00"},
      // Only words right before the date go with it.
      {"buy flowers for Mom Monday", "buy flowers for Mom", "2026-12-21T09:00"},
      {"до встречи с Олей завтра", "до встречи с Олей", "2026-12-17T09:00"},
  };
  expectCases(AppLang::en, kCases);
}

TEST(PhraseFamiliesTest, DaysWrittenAsOrdinalWords) {
  constexpr FamilyCase kCases[] = {
      {"пятого ноября отчёт", "отчёт", "2027-11-05T09:00"},
      {"двадцать первого мая свадьба", "свадьба", "2027-05-21T09:00"},
      {"le premier juin déménagement", "déménagement", "2027-06-01T09:00"},
      {"rent March the 5th", "rent", "2027-03-05T09:00"},
      {"June the twenty-first trip", "trip", "2027-06-21T09:00"},
      {"the first of May picnic", "picnic", "2027-05-01T09:00"},
      {"meet on the twenty-first", "meet", "2026-12-21T09:00"},
      {"pay rent on the first", "pay rent", "2027-01-01T09:00"},
      // An ordinal that counts something else.
      {"the first thing to do", "", nullptr},
      {"second floor cleaning", "", nullptr},
      {"march on", "", nullptr},
  };
  expectCases(AppLang::en, kCases);
}

TEST(PhraseFamiliesTest, LooseNoonLunchAndDiminutiveSpans) {
  constexpr FamilyCase kCases[] = {
      {"ближе к полудню обед с Олей", "обед с Олей", "2026-12-16T12:00"},
      {"к обеду позвонить", "позвонить", "2026-12-16T13:00"},
      {"завтра к обеду отчёт", "отчёт", "2026-12-17T13:00"},
      {"call John by lunch", "call John", "2026-12-16T13:00"},
      {"au déjeuner appeler Paul", "appeler Paul", "2026-12-16T13:00"},
      {"через полчасика чай", "чай", "2026-12-16T10:30"},
      {"через часик перезвонить", "перезвонить", "2026-12-16T11:00"},
      {"через 2 часика позвонить", "позвонить", "2026-12-16T12:00"},
      // A meal named as what to do is no time.
      {"lunch with Sam", "", nullptr},
      {"обед с коллегами", "", nullptr},
  };
  expectCases(AppLang::en, kCases);
}

TEST(PhraseFamiliesTest, ClockTimeBeforeTheDay) {
  constexpr FamilyCase kCases[] = {
      {"at 10am tomorrow call the plumber", "call the plumber", "2026-12-17T10:00"},
      {"at 7 tomorrow", "", "2026-12-17T07:00"},
      {"noon tomorrow lunch", "lunch", "2026-12-17T12:00"},
      {"à 7h demain sport", "sport", "2026-12-17T07:00"},
      {"в 7 утра завтра тренировка", "тренировка", "2026-12-17T07:00"},
      {"в 19:00 в пятницу", "", "2026-12-18T19:00"},
      // A bare «в N» before the day word keeps its own reading.
      {"в 7 завтра", "завтра", "2026-12-16T19:00"},
  };
  expectCases(AppLang::en, kCases);
}

// The day, the clock time and the part of the day join in any order, and the part of the day
// says which half of the day the hour is in.
TEST(PhraseFamiliesTest, ClockTimeAndPartOfTheDayInAnyOrder) {
  constexpr FamilyCase kCases[] = {
      {"позвонить в 7 завтра утром", "позвонить", "2026-12-17T07:00"},
      {"в 8 в пятницу вечером кино", "кино", "2026-12-18T20:00"},
      {"завтра вечером в 7 ужин", "ужин", "2026-12-17T19:00"},
      {"gym at 6 tomorrow evening", "gym", "2026-12-17T18:00"},
      {"call Ann at 7 in the evening", "call Ann", "2026-12-16T19:00"},
      {"tomorrow afternoon at 3 dentist", "dentist", "2026-12-17T15:00"},
      {"appel à 7 demain soir", "appel", "2026-12-17T19:00"},
      {"dentiste jeudi 16h", "dentiste", "2026-12-17T16:00"},
      {"appel demain 9h", "appel", "2026-12-17T09:00"},
      // Said outright, the hour stays as said; the night keeps its own reading.
      {"в 19:00 завтра утром", "", "2026-12-17T19:00"},
      {"ночью в 2 забрать Олю", "забрать Олю", "2026-12-17T02:00"},
      // A number that is not a clock time does not join the part of the day.
      {"7 дней вечером", "7 дней", "2026-12-16T20:00"},
  };
  expectCases(AppLang::en, kCases);
}

TEST(PhraseFamiliesTest, DatesIsoSlashOrdinalAndDayOfMonth) {
  constexpr FamilyCase kCases[] = {
      {"release 2027-01-10", "release", "2027-01-10T09:00"},
      {"standup 2027-01-10 09:30", "standup", "2027-01-10T09:30"},
      {"deploy 2027-01-10T14:30", "deploy", "2027-01-10T14:30"},
      {"dentist appointment on 12/20 at 2:30pm", "dentist appointment", "2026-12-20T14:30"},
      {"le 20/12 fête", "fête", "2026-12-20T09:00"},
      {"1-го марта день рождения", "день рождения", "2027-03-01T09:00"},
      {"send invoice the 3rd of January", "send invoice", "2027-01-03T09:00"},
      {"renew passport on the 1st", "renew passport", "2027-01-01T09:00"},
      {"25-го оплатить интернет", "оплатить интернет", "2026-12-25T09:00"},
      {"payer le loyer le 15", "payer le loyer", "2027-01-15T09:00"},
      {"le 15 à 14h", "", "2027-01-15T14:00"},
      // Not dates: no month 20, no such ISO day, a floor, a bus line, a US date without "on".
      {"le 12/20", "", nullptr},
      {"2027-13-01", "", nullptr},
      {"fix the 1st floor door", "", nullptr},
      {"le 15 bus", "", nullptr},
      {"12/20", "", nullptr},
  };
  expectCases(AppLang::en, kCases);
}

TEST(PhraseFamiliesTest, WeekdayWithItsDate) {
  constexpr FamilyCase kCases[] = {
      {"submit report on Monday the 21st", "submit report", "2026-12-21T09:00"},
      {"on Monday the 21st at 5pm", "", "2026-12-21T17:00"},
      {"в понедельник 21-го встреча", "встреча", "2026-12-21T09:00"},
      {"lundi 21 réunion", "réunion", "2026-12-21T09:00"},
      // The written date wins over the weekday.
      {"Friday, March 5 at 6pm party", "party", "2027-03-05T18:00"},
      {"vendredi 5 mars à 20h", "", "2027-03-05T20:00"},
      // A bare day number takes the month where it falls on the weekday.
      {"Friday the 13th party", "party", "2027-08-13T09:00"},
      // A count after the weekday is no day.
      {"в понедельник 2 раза", "2 раза", "2026-12-21T09:00"},
  };
  expectCases(AppLang::en, kCases);
}

TEST(PhraseFamiliesTest, MisspelledMonthsAndWeekdays) {
  constexpr FamilyCase kCases[] = {
      {"doctor Decmber 28", "doctor", "2026-12-28T09:00"},
      {"5 декабя заплатить налог", "заплатить налог", "2027-12-05T09:00"},
      {"buy flowers on Wendesday", "buy flowers", "2026-12-23T09:00"},
      {"в пятницк отчёт", "отчёт", "2026-12-18T09:00"},
      {"le vendredy", "", "2026-12-18T09:00"},
      {"réunion le 3 septmbre", "réunion", "2027-09-03T09:00"},
      {"октяря 5 встреча", "встреча", "2027-10-05T09:00"},
      // At the line's start or end a letter missing, added or swapped is enough.
      {"Thrusday call mom", "call mom", "2026-12-17T09:00"},
      {"samdi marché", "marché", "2026-12-19T09:00"},
      {"забрать посылку в пятниццу", "забрать посылку", "2026-12-18T09:00"},
      {"Wendesday", "", "2026-12-23T09:00"},
      // Ordinary words one letter from a name: a short name, one letter for another, or a
      // name in the middle of the line without a date's company.
      {"football match 5", "", nullptr},
      {"sundry items", "", nullptr},
      {"sundae party", "", nullptr},
      {"meet Augusta", "", nullptr},
      {"call Thrusday mom", "", nullptr},
  };
  expectCases(AppLang::en, kCases);
}

TEST(PhraseFamiliesTest, PlainQuantitiesStayWithoutATime) {
  constexpr FamilyCase kCases[] = {
      {"clean room 101", "", nullptr},
      {"read version 2.5 release notes", "", nullptr},
      {"v2.5 release", "", nullptr},
      {"версия 10.12", "", nullptr},
      {"молоко 3.2%", "", nullptr},
      {"купить 2 батона", "", nullptr},
      {"acheter 3 pommes", "", nullptr},
      {"régler le chauffage à 19 degrés", "", nullptr},
      {"set the heating at 20 degrees", "", nullptr},
      {"в 2 раза больше воды", "", nullptr},
      {"15м кабеля купить", "", nullptr},
      {"3д модели распечатать", "", nullptr},
      // The same shapes where they are times and dates.
      {"15м позвонить", "позвонить", "2026-12-16T10:15"},
      {"в 2 позвонить", "позвонить", "2026-12-16T14:00"},
      {"10.12 встреча", "встреча", "2027-12-10T09:00"},
  };
  expectCases(AppLang::ru, kCases);
}

TEST(PhraseFamiliesTest, ClosestNameNeedsOneUniqueNameOneEditAway) {
  const std::initializer_list<std::span<const WordValue>> kMonths = {
      word_tables::enMonths(), word_tables::frMonths(), word_tables::ruMonths()};
  EXPECT_EQ(closestName(kMonths, u"Decmber"), 12);             // deletion
  EXPECT_EQ(closestName(kMonths, u"Deceember"), 12);           // insertion
  EXPECT_EQ(closestName(kMonths, u"Decenber"), 12);            // substitution
  EXPECT_EQ(closestName(kMonths, u"Febraury"), 2);             // neighbours swapped
  EXPECT_EQ(closestName(kMonths, u"Decmbr"), std::nullopt);    // two edits
  EXPECT_EQ(closestName(kMonths, u"December"), std::nullopt);  // exact: not a typo
  EXPECT_EQ(closestName(kMonths, u"marsh"), std::nullopt);     // only names of six letters on
}

TEST(PhraseFamiliesTest, NextDayOfMonth) {
  const QDateTime now = local("2026-12-16T10:00");
  EXPECT_EQ(nextDayOfMonth(16, std::nullopt, now), local("2026-12-16T12:00"));
  EXPECT_EQ(nextDayOfMonth(15, std::nullopt, now), local("2027-01-15T12:00"));
  // February has no 30th.
  EXPECT_EQ(nextDayOfMonth(30, std::nullopt, local("2027-01-31T10:00")), local("2027-03-30T12:00"));
  EXPECT_EQ(nextDayOfMonth(13, 5, now), local("2027-08-13T12:00"));
}

TEST(PhraseFamiliesTest, WideningReplacesOnlyWhatItCovers) {
  const auto component = [](qsizetype start, qsizetype end, int hour) {
    return TimeComponent{start, end, QString(), hour, 0, false};
  };
  QList<TimeComponent> components{component(0, 4, 6), component(10, 14, 9)};
  addWidening(components, component(0, 9, 18));    // covers the first: replaces it
  addWidening(components, component(8, 12, 7));    // overlaps without covering: dropped
  addWidening(components, component(10, 14, 21));  // same length: dropped
  ASSERT_EQ(components.size(), 2);
  EXPECT_EQ(components[0].hour, 9);
  EXPECT_EQ(components[1].hour, 18);
}

}  // namespace
}  // namespace tickvale
