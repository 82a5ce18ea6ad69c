/*
 * Measures how large a share of everyday English, French and Russian phrases parseReminder reads
 * right. Each row of the table goes through isHit, which asks for the exact due time and title, or
 * for no result where the row expects none. The test then tallies hits by language and compares
 * each share with a floor, so a few misses are printed without failing the run. The expected times
 * are worked out from one fixed moment, so that moment, the morning hour and the table have to
 * change together.
 */
#include "core/nlp/reminder_parser.h"

#include <gtest/gtest.h>

#include <iostream>
#include <map>

#include "nlp_test_support.h"

namespace tickvale {
namespace {

using testing::local;
using testing::localOrNone;

// Everyday phrasings as a new user types them, with the answer a person would call right. Every
// row is read on Wednesday 2026-12-16 at 10:00 with the morning hour at 9.
struct CorpusPhrase {
  // Serves twice: it is the language handed to parseReminder, and the key under which the phrase
  // is counted. A row filed under the wrong language therefore shifts the rates of two languages.
  AppLang lang;
  // Converted with fromUtf8 before parsing, so the accented and Cyrillic literals have to be
  // UTF-8.
  const char* text;
  // Compared exactly, including case and accents. It is empty where the date takes up the whole
  // text, as in "demain à midi".
  const char* title;  // unused when due is null
  // An ISO local time without an offset, read by localOrNone. A malformed string gives an invalid
  // QDateTime rather than none, so a slip in this column shows up as a miss and does not turn the
  // row into one that expects no date.
  const char* due;    // null: no date or time in the text
};

// The rows fix how loose wording is settled. A bare hour already past at 10:00 moves to the
// evening, so "at 7 o'clock" is 19:00, but with tomorrow named "завтра в 7" stays 07:00. A date
// already past moves to next year: "13.05" is 13 May 2027. Counts of hours or minutes run from the
// current minute, while days, weeks and months land on the morning hour: "in 3 days" is 19
// December at 09:00. Rows with a null due guard against false finds, such as the number in "clean
// room 101" or the month-like name in "meet Augusta for coffee".
constexpr CorpusPhrase kCorpus[] = {
    // English.
    {AppLang::en, "call mom tomorrow at 5pm", "call mom", "2026-12-17T17:00"},
    {AppLang::en, "water the plants the day after tomorrow", "water the plants",
     "2026-12-18T09:00"},
    {AppLang::en, "call at 6.30pm", "call", "2026-12-16T18:30"},
    {AppLang::en, "dentist appointment on 12/20 at 2:30pm", "dentist appointment",
     "2026-12-20T14:30"},
    {AppLang::en, "call the bank at noon", "call the bank", "2026-12-16T12:00"},
    {AppLang::en, "remind me at midnight to take pills", "take pills", "2026-12-17T00:00"},
    {AppLang::en, "in 1h call back", "call back", "2026-12-16T11:00"},
    {AppLang::en, "next week review budget", "review budget", "2026-12-23T09:00"},
    {AppLang::en, "two weeks from now follow up", "follow up", "2026-12-30T09:00"},
    {AppLang::en, "pay rent next monday", "pay rent", "2026-12-21T09:00"},
    {AppLang::en, "meeting in 30m", "meeting", "2026-12-16T10:30"},
    {AppLang::en, "stand-up in 2h30", "stand-up", "2026-12-16T12:30"},
    {AppLang::en, "in half an hour take out the trash", "take out the trash", "2026-12-16T10:30"},
    {AppLang::en, "call Anna at 7 o'clock", "call Anna", "2026-12-16T19:00"},
    {AppLang::en, "dinner 8 in the evening", "dinner", "2026-12-16T20:00"},
    {AppLang::en, "quarter past 5 pick up kids", "pick up kids", "2026-12-16T17:15"},
    {AppLang::en, "half past 6 gym", "gym", "2026-12-16T18:30"},
    {AppLang::en, "tmrw buy milk", "buy milk", "2026-12-17T09:00"},
    {AppLang::en, "2moro dentist at 10am", "dentist", "2026-12-17T10:00"},
    {AppLang::en, "submit report on Monday the 21st", "submit report", "2026-12-21T09:00"},
    {AppLang::en, "Friday, March 5 at 6pm party", "party", "2027-03-05T18:00"},
    {AppLang::en, "renew passport on the 1st", "renew passport", "2027-01-01T09:00"},
    {AppLang::en, "release 2027-01-10", "release", "2027-01-10T09:00"},
    {AppLang::en, "standup 2027-01-10 09:30", "standup", "2027-01-10T09:30"},
    {AppLang::en, "car service this weekend", "car service", "2026-12-19T09:00"},
    {AppLang::en, "in a couple of days check the results", "check the results", "2026-12-18T09:00"},
    {AppLang::en, "meet Tom around 9", "meet Tom", "2026-12-16T21:00"},
    {AppLang::en, "at 10am tomorrow call the plumber", "call the plumber", "2026-12-17T10:00"},
    {AppLang::en, "movie tonite", "movie", "2026-12-16T20:00"},
    {AppLang::en, "in an hour and a half check the oven", "check the oven", "2026-12-16T11:30"},
    {AppLang::en, "Meeting on March 3rd at 10am", "Meeting", "2027-03-03T10:00"},
    {AppLang::en, "buy flowers on Wendesday", "buy flowers", "2026-12-23T09:00"},
    {AppLang::en, "doctor Decmber 28", "doctor", "2026-12-28T09:00"},
    {AppLang::en, "in 1.5 hours leave for the airport", "leave for the airport",
     "2026-12-16T11:30"},
    {AppLang::en, "pay bills next month", "pay bills", "2027-01-16T09:00"},
    {AppLang::en, "taxes next year", "taxes", "2027-12-16T09:00"},
    {AppLang::en, "call grandma in 10 minutes", "call grandma", "2026-12-16T10:10"},
    {AppLang::en, "tomorrow morning jog", "jog", "2026-12-17T06:00"},
    {AppLang::en, "lunch with Sam at 12:30", "lunch with Sam", "2026-12-16T12:30"},
    {AppLang::en, "quarter to 9 catch the bus", "catch the bus", "2026-12-16T20:45"},
    {AppLang::en, "in 3 days renew insurance", "renew insurance", "2026-12-19T09:00"},
    {AppLang::en, "send invoice the 3rd of January", "send invoice", "2027-01-03T09:00"},
    {AppLang::en, "call the vet tomorrow in the morning", "call the vet", "2026-12-17T06:00"},
    {AppLang::en, "pick up parcel at seven", "pick up parcel", "2026-12-16T19:00"},
    {AppLang::en, "book flights in a fortnight", "book flights", "2026-12-30T09:00"},
    {AppLang::en, "read version 2.5 release notes", "", nullptr},
    {AppLang::en, "clean room 101", "", nullptr},
    {AppLang::en, "Buy a 2m HDMI cable", "", nullptr},
    {AppLang::en, "buy sun cream", "", nullptr},
    {AppLang::en, "set the heating at 20 degrees", "", nullptr},
    {AppLang::en, "renew passport Thrusday", "renew passport", "2026-12-17T09:00"},
    {AppLang::en, "gym at 6 tomorrow evening", "gym", "2026-12-17T18:00"},
    {AppLang::en, "dentist tomorrow at 8.12", "dentist", "2026-12-17T08:12"},
    {AppLang::en, "call Ann at 2.11", "call Ann", "2026-12-16T14:11"},
    {AppLang::en, "pay rent March the 5th", "pay rent", "2027-03-05T09:00"},
    {AppLang::en, "in 3 hours 15 check the oven", "check the oven", "2026-12-16T13:15"},
    {AppLang::en, "meet Augusta for coffee", "", nullptr},
    // French.
    {AppLang::fr, "appeler le médecin demain à 10h", "appeler le médecin", "2026-12-17T10:00"},
    {AppLang::fr, "déjeuner à midi", "déjeuner", "2026-12-16T12:00"},
    {AppLang::fr, "prendre les médicaments à minuit", "prendre les médicaments",
     "2026-12-17T00:00"},
    {AppLang::fr, "dans 2h rappeler Paul", "rappeler Paul", "2026-12-16T12:00"},
    {AppLang::fr, "dans 2h30 sortir le gâteau", "sortir le gâteau", "2026-12-16T12:30"},
    {AppLang::fr, "dans une demi-heure appeler maman", "appeler maman", "2026-12-16T10:30"},
    {AppLang::fr, "la semaine prochaine réviser le budget", "réviser le budget",
     "2026-12-23T09:00"},
    {AppLang::fr, "le mois prochain payer l'assurance", "payer l'assurance", "2027-01-16T09:00"},
    {AppLang::fr, "l'année prochaine changer de voiture", "changer de voiture", "2027-12-16T09:00"},
    {AppLang::fr, "ce week-end ranger le garage", "ranger le garage", "2026-12-19T09:00"},
    {AppLang::fr, "dans quinze jours rendez-vous banque", "rendez-vous banque", "2026-12-30T09:00"},
    {AppLang::fr, "réunion à 7 heures", "réunion", "2026-12-16T19:00"},
    {AppLang::fr, "dîner à sept heures", "dîner", "2026-12-16T19:00"},
    {AppLang::fr, "rdv à 18.30", "rdv", "2026-12-16T18:30"},
    {AppLang::fr, "cours à huit heures et demie", "cours", "2026-12-16T20:30"},
    {AppLang::fr, "train à 9h moins le quart", "train", "2026-12-16T20:45"},
    {AppLang::fr, "vers 21h appeler Marc", "appeler Marc", "2026-12-16T21:00"},
    {AppLang::fr, "à 7h demain sport", "sport", "2026-12-17T07:00"},
    {AppLang::fr, "lundi 21 réunion", "réunion", "2026-12-21T09:00"},
    {AppLang::fr, "le 1er mars anniversaire", "anniversaire", "2027-03-01T09:00"},
    {AppLang::fr, "payer le loyer le 15", "payer le loyer", "2027-01-15T09:00"},
    {AppLang::fr, "auj acheter du pain", "acheter du pain", "2026-12-16T12:00"},
    {AppLang::fr, "cet aprèm appeler le plombier", "appeler le plombier", "2026-12-16T15:00"},
    {AppLang::fr, "demain aprèm piscine", "piscine", "2026-12-17T15:00"},
    {AppLang::fr, "vendredi 18 décembre à 20h concert", "concert", "2026-12-18T20:00"},
    {AppLang::fr, "dans 1h30 sortir le chien", "sortir le chien", "2026-12-16T11:30"},
    {AppLang::fr, "dans une heure et demie appeler", "appeler", "2026-12-16T11:30"},
    {AppLang::fr, "le 20/12 fête de Noël", "fête de Noël", "2026-12-20T09:00"},
    {AppLang::fr, "rappelle-moi de payer la facture mardi prochain", "payer la facture",
     "2026-12-22T09:00"},
    {AppLang::fr, "samedi matin marché", "marché", "2026-12-19T06:00"},
    {AppLang::fr, "ce soir cinéma", "cinéma", "2026-12-16T20:00"},
    {AppLang::fr, "après-demain dentiste", "dentiste", "2026-12-18T09:00"},
    {AppLang::fr, "dans 3 jours rendre le livre", "rendre le livre", "2026-12-19T09:00"},
    {AppLang::fr, "réunion 2027-01-10", "réunion", "2027-01-10T09:00"},
    {AppLang::fr, "dans un quart d'heure sortir", "sortir", "2026-12-16T10:15"},
    {AppLang::fr, "vendredi à midi déjeuner", "déjeuner", "2026-12-18T12:00"},
    {AppLang::fr, "demain à midi", "", "2026-12-17T12:00"},
    {AppLang::fr, "mercredi prochain", "", "2026-12-23T09:00"},
    {AppLang::fr, "dans deux semaines vacances", "vacances", "2026-12-30T09:00"},
    {AppLang::fr, "jeudi vers 15h", "", "2026-12-17T15:00"},
    {AppLang::fr, "appeler Julie le soir", "appeler Julie", "2026-12-16T20:00"},
    {AppLang::fr, "payer les impôts dans 2 ans", "payer les impôts", "2028-12-16T09:00"},
    {AppLang::fr, "réserver le restaurant pour samedi", "réserver le restaurant",
     "2026-12-19T09:00"},
    {AppLang::fr, "rdv le 3 janvier", "rdv", "2027-01-03T09:00"},
    {AppLang::fr, "appeler mamie aujourdhui", "appeler mamie", "2026-12-16T12:00"},
    {AppLang::fr, "régler le chauffage à 19 degrés", "", nullptr},
    {AppLang::fr, "acheter 3 pommes", "", nullptr},
    {AppLang::fr, "lire le chapitre 12", "", nullptr},
    {AppLang::fr, "appel demain 9h", "appel", "2026-12-17T09:00"},
    {AppLang::fr, "dentiste jeudi 16h", "dentiste", "2026-12-17T16:00"},
    {AppLang::fr, "marché samdi", "marché", "2026-12-19T09:00"},
    {AppLang::fr, "réunion le 3 septmbre", "réunion", "2027-09-03T09:00"},
    {AppLang::fr, "le premier juin vacances", "vacances", "2027-06-01T09:00"},
    {AppLang::fr, "au déjeuner appeler Paul", "appeler Paul", "2026-12-16T13:00"},
    {AppLang::fr, "appel demain à 9.05", "appel", "2026-12-17T09:05"},
    {AppLang::fr, "régler 2 radiateurs", "", nullptr},
    // Russian.
    {AppLang::ru, "купить хлеб завтра в 7", "купить хлеб", "2026-12-17T07:00"},
    {AppLang::ru, "в полдень обед", "обед", "2026-12-16T12:00"},
    {AppLang::ru, "в полночь выпить таблетку", "выпить таблетку", "2026-12-17T00:00"},
    {AppLang::ru, "через 1ч 30м позвонить", "позвонить", "2026-12-16T11:30"},
    {AppLang::ru, "через 2 часа 30 минут выключить духовку", "выключить духовку",
     "2026-12-16T12:30"},
    {AppLang::ru, "на следующей неделе сдать отчёт", "сдать отчёт", "2026-12-23T09:00"},
    {AppLang::ru, "в следующем месяце продлить подписку", "продлить подписку", "2027-01-16T09:00"},
    {AppLang::ru, "в следующем году ремонт", "ремонт", "2027-12-16T09:00"},
    {AppLang::ru, "на выходных съездить на дачу", "съездить на дачу", "2026-12-19T09:00"},
    {AppLang::ru, "через сутки проверить", "проверить", "2026-12-17T09:00"},
    {AppLang::ru, "в половине седьмого ужин", "ужин", "2026-12-16T18:30"},
    {AppLang::ru, "без четверти девять автобус", "автобус", "2026-12-16T20:45"},
    {AppLang::ru, "в семь вечера кино", "кино", "2026-12-16T19:00"},
    {AppLang::ru, "часов в 9 позвонить", "позвонить", "2026-12-16T21:00"},
    {AppLang::ru, "в понедельник 21-го встреча", "встреча", "2026-12-21T09:00"},
    {AppLang::ru, "1-го марта день рождения", "день рождения", "2027-03-01T09:00"},
    {AppLang::ru, "25-го оплатить интернет", "оплатить интернет", "2026-12-25T09:00"},
    {AppLang::ru, "сёдня вечером кино", "кино", "2026-12-16T20:00"},
    {AppLang::ru, "через час обед", "обед", "2026-12-16T11:00"},
    {AppLang::ru, "через 15 минут чай", "чай", "2026-12-16T10:15"},
    {AppLang::ru, "13.05 день рождения", "день рождения", "2027-05-13T09:00"},
    {AppLang::ru, "послезавтра в 10 врач", "врач", "2026-12-18T10:00"},
    {AppLang::ru, "в пятницу в 18 ужин с друзьями", "ужин с друзьями", "2026-12-18T18:00"},
    {AppLang::ru, "через 2 недели отпуск", "отпуск", "2026-12-30T09:00"},
    {AppLang::ru, "через полчаса выключить плиту", "выключить плиту", "2026-12-16T10:30"},
    {AppLang::ru, "в 18.30 тренировка", "тренировка", "2026-12-16T18:30"},
    {AppLang::ru, "через полтора часа забрать сына", "забрать сына", "2026-12-16T11:30"},
    {AppLang::ru, "в четверть восьмого выйти из дома", "выйти из дома", "2026-12-16T19:15"},
    {AppLang::ru, "через два с половиной часа проверить тесто", "проверить тесто",
     "2026-12-16T12:30"},
    {AppLang::ru, "в субботу утром рынок", "рынок", "2026-12-19T06:00"},
    {AppLang::ru, "завтра в 8 утра пробежка", "пробежка", "2026-12-17T08:00"},
    {AppLang::ru, "через год поменять паспорт", "поменять паспорт", "2027-12-16T09:00"},
    {AppLang::ru, "через 3 дня вернуть книгу", "вернуть книгу", "2026-12-19T09:00"},
    {AppLang::ru, "5 мая день рождения Лены", "день рождения Лены", "2027-05-05T09:00"},
    {AppLang::ru, "завтра в полдень обед с мамой", "обед с мамой", "2026-12-17T12:00"},
    {AppLang::ru, "позвонить в 7 часов", "позвонить", "2026-12-16T19:00"},
    {AppLang::ru, "в девять позвонить Ивану", "позвонить Ивану", "2026-12-16T21:00"},
    {AppLang::ru, "во вторник 22-го сдать анализы", "сдать анализы", "2026-12-22T09:00"},
    {AppLang::ru, "через пару дней проверить почту", "проверить почту", "2026-12-18T09:00"},
    {AppLang::ru, "в 7 утра завтра тренировка", "тренировка", "2026-12-17T07:00"},
    {AppLang::ru, "завтра вечерком погулять", "погулять", "2026-12-17T20:00"},
    {AppLang::ru, "сегодня в 15:00 созвон", "созвон", "2026-12-16T15:00"},
    {AppLang::ru, "в пятницк отчёт", "отчёт", "2026-12-18T09:00"},
    {AppLang::ru, "5 декабя заплатить налог", "заплатить налог", "2027-12-05T09:00"},
    {AppLang::ru, "через 5 мин выйти", "выйти", "2026-12-16T10:05"},
    {AppLang::ru, "купить 2 батона", "", nullptr},
    {AppLang::ru, "молоко 3.2%", "", nullptr},
    {AppLang::ru, "15м кабеля купить", "", nullptr},
    {AppLang::ru, "в 2 раза больше воды", "", nullptr},
    {AppLang::ru, "квартира 25 на 3 этаже", "", nullptr},
    {AppLang::ru, "позвонить в 7 завтра утром", "позвонить", "2026-12-17T07:00"},
    {AppLang::ru, "зал в 8 ч", "зал", "2026-12-16T20:00"},
    {AppLang::ru, "созвон завтра в 9.05", "созвон", "2026-12-17T09:05"},
    {AppLang::ru, "пятого ноября отчёт", "отчёт", "2027-11-05T09:00"},
    {AppLang::ru, "через полчасика чай", "чай", "2026-12-16T10:30"},
    {AppLang::ru, "октяря 5 встреча", "встреча", "2027-10-05T09:00"},
    {AppLang::ru, "созвон в следующую среду", "созвон", "2026-12-23T09:00"},
    {AppLang::ru, "встреча в 5 подъезде", "", nullptr},
};

// Reduces one phrase to yes or no, with no gtest assertion inside, because a single miss must not
// fail the test by itself. Expected and parsed results are both optional, which leaves three
// outcomes: both absent is a hit, just one present is a miss, and two present results are compared
// by time and title.
bool isHit(const CorpusPhrase& phrase) {
  // The hour and the moment passed here are the ones the due column was worked out from. Reading
  // the real clock instead would make the outcome depend on the day of the run: "in 3 days" is 19
  // December only when counted from the 16th.
  const auto parsed =
      parseReminder(QString::fromUtf8(phrase.text), 9, phrase.lang, local("2026-12-16T10:00"));
  // A null due becomes an empty optional, so "no date expected" has the same form as "no date
  // found" and the two can be checked together.
  const std::optional<QDateTime> due = localOrNone(phrase.due);
  // Settles the cases where at least one side is absent. For "clean room 101" due is empty, so the
  // result is true if the parser found nothing and false if it found a time. For "movie tonite"
  // due is set, so finding nothing gives false. Below this line both optionals hold a value and
  // can be dereferenced.
  if (!due || !parsed) return !due && !parsed;
  // The right time with the wrong title still counts as a miss. "remind me at midnight to take
  // pills" must give 17 December at 00:00 and also leave just "take pills", without the words of
  // the request or of the time.
  return parsed->dueAt() == *due && parsed->title() == QString::fromUtf8(phrase.title);
}

// The share of phrases understood right, per language. The floors are where the parser stands
// ahead of common date libraries on this kind of text; a miss is listed to show what regressed.
TEST(PhraseCorpusTest, HitRatePerLanguage) {
  // Each language used in kCorpus needs an entry here, since the lookup with at() below throws
  // std::out_of_range for a missing key. The map is const, so operator[] could not be used on it.
  const std::map<AppLang, double> kFloor = {
      {AppLang::en, 0.93}, {AppLang::fr, 0.93}, {AppLang::ru, 0.93}};
  // Hits come first and the total second in each pair; the loops below rely on that order.
  std::map<AppLang, std::pair<int, int>> hitsAndTotals;
  for (const CorpusPhrase& phrase : kCorpus) {
    const bool hit = isHit(phrase);
    // The first phrase of a language makes operator[] insert a pair of zeros, so no setup per
    // language is needed. The binding has to be a reference: with a plain auto the counts would go
    // into a copy and be lost.
    auto& [hits, total] = hitsAndTotals[phrase.lang];
    hits += hit ? 1 : 0;
    // Counted for misses too, as this is the denominator of the rate.
    ++total;
    // Printed as the loop runs, so misses are visible even when the rate stays above the floor and
    // the test passes.
    if (!hit)
      std::cout << "miss " << toString(phrase.lang).toStdString() << ": «" << phrase.text << "»\n";
  }
  // Visits only languages that occurred in the table, so each total is at least 1 and the division
  // below has no zero case. A language with a floor but no phrases would go unchecked.
  for (const auto& [lang, counts] : hitsAndTotals) {
    // The cast has to come before the division: in integers any rate short of a full score would
    // become 0.
    const double rate = double(counts.first) / counts.second;
    std::cout << toString(lang).toStdString() << ": " << counts.first << "/" << counts.second
              << "\n";
    // A rate equal to the floor passes. With 50 phrases, 47 hits give 0.94 and pass, while 46 give
    // 0.92 and fail, so the fewer phrases a language has, the more each miss weighs. EXPECT rather
    // than ASSERT lets the remaining languages still be reported after one falls short.
    EXPECT_GE(rate, kFloor.at(lang)) << toString(lang).toStdString();
  }
}

}  // namespace
}  // namespace tickvale
