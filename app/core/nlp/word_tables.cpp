/*
 * Holds the Russian, English and French vocabulary of dates and times as constant tables, and
 * turns those tables into regex alternations and lookups. A recogniser can build its pattern from
 * a table's keys and then pass the matched text to lookup or canonicalOf, so both sides stay in
 * step when a word is added. Alternations go through KeyTree, which merges shared beginnings,
 * unless a key contains pattern syntax. Spaces in keys stand for any run of white space, both in
 * the patterns and in the lookups. The accessors return views of static arrays, which stay valid
 * for the whole run.
 */
#include "core/nlp/word_tables.h"

#include <QStringList>

#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

#include "core/nlp/ecma_syntax.h"

namespace tickvale::word_tables {

namespace {

// «час» and «одной» first: they are looked up but left out of the patterns (see the header).
constexpr WordValue kRuNumbers[] = {
    {u"час", 1},    {u"одной", 1},   {u"один", 1},         {u"одну", 1},
    {u"два", 2},    {u"две", 2},     {u"три", 3},          {u"четыре", 4},
    {u"пять", 5},   {u"шесть", 6},   {u"семь", 7},         {u"восемь", 8},
    {u"девять", 9}, {u"десять", 10}, {u"одиннадцать", 11}, {u"двенадцать", 12},
};
// Index into kRuNumbers: skips «час» and «одной», so the count words begin at «один». A word
// inserted near the top of the table shifts this and the next constant.
constexpr size_t kRuCountWordsFrom = 2;
// Skips «один» and «одну» as well, so the hour words begin at «два».
constexpr size_t kRuHourWordsFrom = 4;

// The articles come first because enHourWords cuts them off: "a" can count one hour, but it cannot
// name an hour on the clock.
constexpr WordValue kEnNumbers[] = {
    {u"a", 1},    {u"an", 1},   {u"one", 1},     {u"two", 2},     {u"three", 3},
    {u"four", 4}, {u"five", 5}, {u"six", 6},     {u"seven", 7},   {u"eight", 8},
    {u"nine", 9}, {u"ten", 10}, {u"eleven", 11}, {u"twelve", 12},
};
// Index of "one", the first entry after the articles.
constexpr size_t kEnHourWordsFrom = 2;

// «un» stands before «une» so that frHourWords can drop it: «heure» is feminine, and one o'clock
// is «une heure».
constexpr WordValue kFrNumbers[] = {
    {u"un", 1},   {u"une", 1},   {u"deux", 2},   {u"trois", 3}, {u"quatre", 4},
    {u"cinq", 5}, {u"six", 6},   {u"sept", 7},   {u"huit", 8},  {u"neuf", 9},
    {u"dix", 10}, {u"onze", 11}, {u"douze", 12},
};
// Index of «une».
constexpr size_t kFrHourWordsFrom = 1;

// Keys of two words are written with one plain space; the pattern builders and sameWords widen it
// to any run of white space.
constexpr WordValue kRuLargerAmounts[] = {
    {u"пару", 2},        {u"пара", 2},       {u"пятнадцать", 15},
    {u"двадцать", 20},   {u"тридцать", 30},  {u"сорок", 40},
    {u"сорок пять", 45}, {u"пятьдесят", 50}, {u"двадцать пять", 25},
};

// Hyphenated and spaced spellings are separate keys, since a hyphen in a key matches nothing but a
// hyphen.
constexpr WordValue kEnLargerAmounts[] = {
    {u"a couple of", 2}, {u"couple of", 2},   {u"a couple", 2}, {u"a few", 3},
    {u"fifteen", 15},    {u"twenty", 20},     {u"thirty", 30},  {u"forty", 40},
    {u"forty-five", 45}, {u"forty five", 45}, {u"fifty", 50},   {u"twenty-five", 25},
};

// «quinze» is 15 here and 14 in kFrIdiomaticDayCounts, so a search of both tables depends on which
// one comes first.
constexpr WordValue kFrLargerAmounts[] = {
    {u"quinze", 15},        {u"vingt", 20},     {u"trente", 30},     {u"quarante", 40},
    {u"quarante-cinq", 45}, {u"cinquante", 50}, {u"vingt-cinq", 25},
};

// The value is the whole part of one and a half; the half is not in the table and has to be added
// by whoever reads it.
constexpr WordValue kRuAmountsAndAHalf[] = {{u"полтора", 1}, {u"полторы", 1}};

// «quinze jours» is the French way to say two weeks, hence 14 and not 15.
constexpr WordValue kFrIdiomaticDayCounts[] = {{u"quinze", 14}};

// The value is a DurationUnit cast to int, to be cast back after a lookup. Russian needs several
// forms per unit because the noun changes with the number: «1 минуту», «2 минуты», «5 минут». Some
// keys mean something else in another table: "an" is a year here and the number 1 in kEnNumbers,
// so the choice of table decides the reading. Straight and curly apostrophes are separate keys.
constexpr WordValue kDurationUnits[] = {
    // English.
    {u"minutes", int(DurationUnit::minute)},
    {u"minute", int(DurationUnit::minute)},
    {u"mins", int(DurationUnit::minute)},
    {u"min", int(DurationUnit::minute)},
    {u"m", int(DurationUnit::minute)},
    {u"quarter of an hour", int(DurationUnit::quarterHour)},
    {u"quarter hour", int(DurationUnit::quarterHour)},
    {u"hours", int(DurationUnit::hour)},
    {u"hour", int(DurationUnit::hour)},
    {u"hrs", int(DurationUnit::hour)},
    {u"hr", int(DurationUnit::hour)},
    {u"h", int(DurationUnit::hour)},
    {u"days", int(DurationUnit::day)},
    {u"day", int(DurationUnit::day)},
    {u"weeks", int(DurationUnit::week)},
    {u"week", int(DurationUnit::week)},
    {u"wks", int(DurationUnit::week)},
    {u"fortnight", int(DurationUnit::fortnight)},
    {u"months", int(DurationUnit::month)},
    {u"month", int(DurationUnit::month)},
    {u"years", int(DurationUnit::year)},
    {u"year", int(DurationUnit::year)},
    {u"yrs", int(DurationUnit::year)},
    // French.
    {u"mn", int(DurationUnit::minute)},
    {u"quart d'heure", int(DurationUnit::quarterHour)},
    {u"quart d’heure", int(DurationUnit::quarterHour)},
    {u"quarts d'heure", int(DurationUnit::quarterHour)},
    {u"quarts d’heure", int(DurationUnit::quarterHour)},
    {u"heures", int(DurationUnit::hour)},
    {u"heure", int(DurationUnit::hour)},
    {u"jours", int(DurationUnit::day)},
    {u"jour", int(DurationUnit::day)},
    {u"semaines", int(DurationUnit::week)},
    {u"semaine", int(DurationUnit::week)},
    {u"mois", int(DurationUnit::month)},
    {u"années", int(DurationUnit::year)},
    {u"année", int(DurationUnit::year)},
    {u"ans", int(DurationUnit::year)},
    {u"an", int(DurationUnit::year)},
    // Russian.
    {u"минуту", int(DurationUnit::minute)},
    {u"минуты", int(DurationUnit::minute)},
    {u"минут", int(DurationUnit::minute)},
    {u"мин", int(DurationUnit::minute)},
    {u"м", int(DurationUnit::minute)},
    {u"четверть часа", int(DurationUnit::quarterHour)},
    {u"полчасика", int(DurationUnit::halfHour)},
    {u"часика", int(DurationUnit::hour)},
    {u"часиков", int(DurationUnit::hour)},
    {u"часик", int(DurationUnit::hour)},
    {u"минутку", int(DurationUnit::minute)},
    {u"часа", int(DurationUnit::hour)},
    {u"часов", int(DurationUnit::hour)},
    {u"час", int(DurationUnit::hour)},
    {u"ч", int(DurationUnit::hour)},
    {u"день", int(DurationUnit::day)},
    {u"дня", int(DurationUnit::day)},
    {u"дней", int(DurationUnit::day)},
    {u"сутки", int(DurationUnit::day)},
    {u"суток", int(DurationUnit::day)},
    {u"неделю", int(DurationUnit::week)},
    {u"недели", int(DurationUnit::week)},
    {u"недель", int(DurationUnit::week)},
    {u"месяц", int(DurationUnit::month)},
    {u"месяца", int(DurationUnit::month)},
    {u"месяцев", int(DurationUnit::month)},
    {u"год", int(DurationUnit::year)},
    {u"года", int(DurationUnit::year)},
    {u"лет", int(DurationUnit::year)},
};

// Units that make sense with no number before them, as in «через год». Each key also stands in
// kDurationUnits with the same unit, so a change to one table belongs in the other too.
constexpr WordValue kRuUnitsAlone[] = {
    {u"сутки", int(DurationUnit::day)},
    {u"год", int(DurationUnit::year)},
    {u"четверть часа", int(DurationUnit::quarterHour)},
    // Diminutives said in passing: «через полчасика», «через часик», «через минутку».
    {u"полчасика", int(DurationUnit::halfHour)},
    {u"часик", int(DurationUnit::hour)},
    {u"минутку", int(DurationUnit::minute)},
};

// Midnight is hour 0, so a result has to be tested for presence and not for being non-zero.
constexpr WordValue kNamedHours[] = {
    {u"noon", 12}, {u"midday", 12}, {u"midnight", 0}, {u"midi", 12}, {u"minuit", 0},
};

// The value is the ordinal itself, not the hour on the clock: «половина седьмого» is 6:30, yet
// «седьмого» gives 7. «четвёртого» is listed with «е» as well, because lookups do not equate the
// two letters.
constexpr WordValue kRuHourOrdinals[] = {
    {u"первого", 1},       {u"второго", 2},  {u"третьего", 3},  {u"четвёртого", 4},
    {u"четвертого", 4},    {u"пятого", 5},   {u"шестого", 6},   {u"седьмого", 7},
    {u"восьмого", 8},      {u"девятого", 9}, {u"десятого", 10}, {u"одиннадцатого", 11},
    {u"двенадцатого", 12},
};

// Minutes without a direction: "ten past six" and "ten to six" both give 10, and the word after it
// decides whether to add or subtract.
constexpr WordValue kEnMinuteWords[] = {
    {u"a quarter", 15}, {u"quarter", 15}, {u"half", 30},        {u"five", 5},
    {u"ten", 10},       {u"twenty", 20},  {u"twenty-five", 25}, {u"twenty five", 25},
};

// Minutes said after the hour, as in "seven forty-five". "o five" is one key, so that the spoken
// zero is matched together with its digit.
constexpr WordValue kEnMinutesAfterHour[] = {
    {u"o five", 5}, {u"ten", 10},        {u"fifteen", 15},    {u"twenty", 20}, {u"thirty", 30},
    {u"forty", 40}, {u"forty-five", 45}, {u"forty five", 45}, {u"fifty", 50},
};

// Positive amounts that «без» takes away from the hour named: «без четверти семь» is 6:45.
constexpr WordValue kRuMinutesBefore[] = {
    {u"четверти", 15}, {u"пятнадцати", 15}, {u"пяти", 5},
    {u"десяти", 10},   {u"двадцати", 20},   {u"двадцати пяти", 25},
};

// Here the sign is part of the value: «sept heures et quart» is 7 hours plus 15 minutes, «sept
// heures moins le quart» is 7 hours minus 15, or 6:45. A negative sum has to be carried into the
// hour before.
constexpr WordValue kFrMinuteWords[] = {
    {u"et demie", 30},   {u"et demi", 30},    {u"et quart", 15},     {u"moins le quart", -15},
    {u"moins cinq", -5}, {u"moins dix", -10}, {u"moins vingt", -20}, {u"moins vingt-cinq", -25},
};

// Days of the month written as ordinals: Russian in the genitive, as dates are said.
constexpr WordValue kRuDayOrdinals[] = {
    {u"первого", 1},
    {u"второго", 2},
    {u"третьего", 3},
    {u"четвёртого", 4},
    {u"пятого", 5},
    {u"шестого", 6},
    {u"седьмого", 7},
    {u"восьмого", 8},
    {u"девятого", 9},
    {u"четвертого", 4},
    {u"десятого", 10},
    {u"одиннадцатого", 11},
    {u"двенадцатого", 12},
    {u"тринадцатого", 13},
    {u"четырнадцатого", 14},
    {u"пятнадцатого", 15},
    {u"шестнадцатого", 16},
    {u"семнадцатого", 17},
    {u"восемнадцатого", 18},
    {u"девятнадцатого", 19},
    {u"двадцатого", 20},
    {u"тридцатого", 30},
    {u"двадцать первого", 21},
    {u"двадцать второго", 22},
    {u"двадцать третьего", 23},
    {u"двадцать четвёртого", 24},
    {u"двадцать пятого", 25},
    {u"двадцать шестого", 26},
    {u"двадцать седьмого", 27},
    {u"двадцать восьмого", 28},
    {u"двадцать девятого", 29},
    {u"двадцать четвертого", 24},
    {u"тридцать первого", 31},
};
// Compound ordinals are listed with a hyphen and with a space. "twenty" alone is not a key, so it
// cannot be taken for the 20th.
constexpr WordValue kEnDayOrdinals[] = {
    {u"first", 1},           {u"second", 2},          {u"third", 3},
    {u"fourth", 4},          {u"fifth", 5},           {u"sixth", 6},
    {u"seventh", 7},         {u"eighth", 8},          {u"ninth", 9},
    {u"tenth", 10},          {u"eleventh", 11},       {u"twelfth", 12},
    {u"thirteenth", 13},     {u"fourteenth", 14},     {u"fifteenth", 15},
    {u"sixteenth", 16},      {u"seventeenth", 17},    {u"eighteenth", 18},
    {u"nineteenth", 19},     {u"twentieth", 20},      {u"thirtieth", 30},
    {u"twenty-first", 21},   {u"twenty first", 21},   {u"twenty-second", 22},
    {u"twenty second", 22},  {u"twenty-third", 23},   {u"twenty third", 23},
    {u"twenty-fourth", 24},  {u"twenty fourth", 24},  {u"twenty-fifth", 25},
    {u"twenty fifth", 25},   {u"twenty-sixth", 26},   {u"twenty sixth", 26},
    {u"twenty-seventh", 27}, {u"twenty seventh", 27}, {u"twenty-eighth", 28},
    {u"twenty eighth", 28},  {u"twenty-ninth", 29},   {u"twenty ninth", 29},
    {u"thirty-first", 31},   {u"thirty first", 31},
};

// Values count from 1, as QDate does. The full names come in the forms that dates use: «5 января»,
// «январь», «в январе».
constexpr WordValue kRuMonths[] = {
    {u"января", 1},   {u"январь", 1},   {u"январе", 1},   {u"янв", 1},      {u"февраля", 2},
    {u"февраль", 2},  {u"феврале", 2},  {u"фев", 2},      {u"марта", 3},    {u"март", 3},
    {u"марте", 3},    {u"мар", 3},      {u"апреля", 4},   {u"апрель", 4},   {u"апреле", 4},
    {u"апр", 4},      {u"мая", 5},      {u"май", 5},      {u"мае", 5},      {u"июня", 6},
    {u"июнь", 6},     {u"июне", 6},     {u"июн", 6},      {u"июля", 7},     {u"июль", 7},
    {u"июле", 7},     {u"июл", 7},      {u"августа", 8},  {u"август", 8},   {u"августе", 8},
    {u"авг", 8},      {u"сентября", 9}, {u"сентябрь", 9}, {u"сентябре", 9}, {u"сент", 9},
    {u"сен", 9},      {u"октября", 10}, {u"октябрь", 10}, {u"октябре", 10}, {u"окт", 10},
    {u"ноября", 11},  {u"ноябрь", 11},  {u"ноябре", 11},  {u"нояб", 11},    {u"ноя", 11},
    {u"декабря", 12}, {u"декабрь", 12}, {u"декабре", 12}, {u"дек", 12},
};

// "mar" begins "march", and "sep" begins both "sept" and "september"; a pattern has to try the
// longer key first or it would stop inside the word.
constexpr WordValue kEnMonths[] = {
    {u"january", 1},   {u"jan", 1},   {u"february", 2},  {u"feb", 2},      {u"march", 3},
    {u"mar", 3},       {u"april", 4}, {u"apr", 4},       {u"may", 5},      {u"june", 6},
    {u"jun", 6},       {u"july", 7},  {u"jul", 7},       {u"august", 8},   {u"aug", 8},
    {u"september", 9}, {u"sept", 9},  {u"sep", 9},       {u"october", 10}, {u"oct", 10},
    {u"november", 11}, {u"nov", 11},  {u"december", 12}, {u"dec", 12},
};

// Accented names are repeated without accents, because comparing without regard to case does not
// make «é» equal to "e".
constexpr WordValue kFrMonths[] = {
    {u"janvier", 1},   {u"janv", 1},      {u"février", 2},   {u"fevrier", 2}, {u"févr", 2},
    {u"fevr", 2},      {u"mars", 3},      {u"avril", 4},     {u"avr", 4},     {u"mai", 5},
    {u"juin", 6},      {u"juillet", 7},   {u"juil", 7},      {u"août", 8},    {u"aout", 8},
    {u"septembre", 9}, {u"sept", 9},      {u"octobre", 10},  {u"oct", 10},    {u"novembre", 11},
    {u"nov", 11},      {u"décembre", 12}, {u"decembre", 12}, {u"déc", 12},    {u"dec", 12},
};

// Monday is 1 and Sunday 7, the numbering of QDate::dayOfWeek, so values can be compared with it
// directly. «среду», «пятницу» and «субботу» are the forms used after «в».
constexpr WordValue kRuWeekdays[] = {
    {u"понедельник", 1}, {u"пн", 1}, {u"вторник", 2}, {u"вт", 2},      {u"среду", 3},
    {u"среда", 3},       {u"ср", 3}, {u"четверг", 4}, {u"чт", 4},      {u"пятницу", 5},
    {u"пятница", 5},     {u"пт", 5}, {u"субботу", 6}, {u"суббота", 6}, {u"сб", 6},
    {u"воскресенье", 7}, {u"вс", 7},
};

// Same numbering, with the common short forms beside the full names.
constexpr WordValue kEnWeekdays[] = {
    {u"monday", 1},    {u"mon", 1},    {u"tuesday", 2},  {u"tue", 2},      {u"tues", 2},
    {u"wednesday", 3}, {u"wed", 3},    {u"thursday", 4}, {u"thu", 4},      {u"thur", 4},
    {u"thurs", 4},     {u"friday", 5}, {u"fri", 5},      {u"saturday", 6}, {u"sat", 6},
    {u"sunday", 7},    {u"sun", 7},
};

constexpr WordValue kFrWeekdays[] = {
    {u"lundi", 1},    {u"mardi", 2},  {u"mercredi", 3}, {u"jeudi", 4},
    {u"vendredi", 5}, {u"samedi", 6}, {u"dimanche", 7},
};

// Keys of the day-word pattern; "ce soir" also matches with several spaces.
constexpr WordValue kDayWords[] = {
    {u"сегодня", 0},     {u"завтра", 1},       {u"today", 0},        {u"tomorrow", 1},
    {u"tonight", 0},     {u"apres-demain", 2}, {u"après-demain", 2}, {u"aujourd'hui", 0},
    {u"aujourd’hui", 0}, {u"demain", 1},       {u"ce soir", 0},
};

// Values are days from today, as in kDayWords. Misspellings are listed one by one, since matching
// has no tolerance for typing errors.
constexpr WordValue kColloquialDayWords[] = {
    {u"the day after tomorrow", 2},
    {u"day after tomorrow", 2},
    {u"tmrw", 1},
    {u"tmr", 1},
    {u"tmrow", 1},
    {u"2moro", 1},
    {u"2morrow", 1},
    {u"tomorow", 1},
    {u"tommorow", 1},
    {u"tommorrow", 1},
    {u"tonite", 0},
    {u"2nite", 0},
    {u"сёдня", 0},
    {u"седня", 0},
    {u"auj", 0},
    {u"ajd", 0},
    {u"aujourdhui", 0},
    {u"après demain", 2},
    {u"apres demain", 2},
};

// A subset of the day words above, all with the same 0. The date alone cannot tell "tonight" from
// "today", so a separate table marks the words that also name the evening.
constexpr WordValue kEveningDayWords[] = {{u"tonight", 0}, {u"tonite", 0}, {u"2nite", 0}};

// Gives these phrases the same hours as partOfDayHour in time_of_day.cpp. If one side changes
// alone, the same phrase gets two different times.
constexpr WordValue kDayParts[] = {
    {u"утром", 6},       {u"днём", 15},       {u"днем", 15},     {u"вечером", 20},
    {u"ночью", 0},       {u"в полдень", 12},  {u"в полночь", 0}, {u"morning", 6},
    {u"afternoon", 15},  {u"evening", 20},    {u"night", 0},     {u"matin", 6},
    {u"après-midi", 15}, {u"apres-midi", 15}, {u"soir", 20},     {u"nuit", 0},
};

// Maps spellings to a phrase that partOfDayHour knows; a new canonical form has to be known there
// too, or it yields no hour. «midi» and "noon" map to themselves so that canonicalOf finds them
// and does not report a miss.
constexpr WordAlias kColloquialDayParts[] = {
    {u"aprèm", u"après-midi"}, {u"aprem", u"après-midi"}, {u"вечерком", u"вечером"},
    {u"утречком", u"утром"},   {u"midi", u"midi"},        {u"noon", u"noon"},
    {u"at noon", u"noon"},     {u"à midi", u"midi"},
};

// Longer phrases reduced to the bare key that kDayParts holds: "in the evening" becomes "evening"
// and so leads to 20.
constexpr WordAlias kPartsOfDayAlone[] = {
    {u"in the morning", u"morning"},  {u"in the afternoon", u"afternoon"},
    {u"in the evening", u"evening"},  {u"at night", u"night"},
    {u"le matin", u"matin"},          {u"le soir", u"soir"},
    {u"l'après-midi", u"après-midi"}, {u"l’après-midi", u"après-midi"},
    {u"l'aprèm", u"après-midi"},      {u"l’aprèm", u"après-midi"},
    {u"cet aprèm", u"après-midi"},    {u"cet aprem", u"après-midi"},
    {u"dans la soirée", u"soir"},     {u"вечерком", u"вечером"},
    {u"утречком", u"утром"},
};

// Values are days, so "next week" is the same weekday seven days on.
constexpr WordValue kDaysAheadPhrases[] = {
    {u"next week", 7},           {u"la semaine prochaine", 7}, {u"semaine prochaine", 7},
    {u"на следующей неделе", 7}, {u"на будущей неделе", 7},    {u"на той неделе", 7},
};

// Values are months; a year is stored as 12 so that both kinds of phrase share one unit.
constexpr WordValue kMonthsAheadPhrases[] = {
    {u"next month", 1},         {u"le mois prochain", 1},  {u"mois prochain", 1},
    {u"в следующем месяце", 1}, {u"next year", 12},        {u"l'année prochaine", 12},
    {u"l’année prochaine", 12}, {u"année prochaine", 12},  {u"l'an prochain", 12},
    {u"l’an prochain", 12},     {u"в следующем году", 12},
};

// 0 stands for this weekend and 1 for the one after, so 0 is a real answer and not a sign of
// failure.
constexpr WordValue kWeekendPhrases[] = {
    {u"this weekend", 0},     {u"on the weekend", 0},       {u"at the weekend", 0},
    {u"over the weekend", 0}, {u"next weekend", 1},         {u"ce week-end", 0},
    {u"ce weekend", 0},       {u"le week-end prochain", 1}, {u"на выходных", 0},
    {u"в выходные", 0},       {u"на этих выходных", 0},     {u"на следующих выходных", 1},
};

// Used as a set: the value 0 carries nothing, and a lookup that returns 0 still means the word was
// found. Words after a number that make it an amount or a numbered place belong here. Forms such
// as «раз» and «раза» are separate keys because endings are not stripped.
constexpr WordValue kQuantityUnits[] = {
    {u"%", 0},
    {u"°", 0},
    {u"€", 0},
    {u"degrees", 0},
    {u"degree", 0},
    {u"percent", 0},
    {u"people", 0},
    {u"times", 0},
    {u"km", 0},
    {u"kg", 0},
    {u"miles", 0},
    {u"euros", 0},
    {u"dollars", 0},
    {u"degrés", 0},
    {u"degré", 0},
    {u"pour cent", 0},
    {u"personnes", 0},
    {u"fois", 0},
    {u"раза", 0},
    {u"раз", 0},
    {u"градусов", 0},
    {u"градуса", 0},
    {u"градус", 0},
    {u"процентов", 0},
    {u"процента", 0},
    {u"рублей", 0},
    {u"рубля", 0},
    {u"человек", 0},
    {u"км", 0},
    {u"кг", 0},
    {u"этаже", 0},
    {u"этаж", 0},
    // Numbered places, said with an ordinal: «в 5 подъезде», «в 3 корпусе».
    {u"подъезде", 0},
    {u"корпусе", 0},
    {u"классе", 0},
    {u"кабинете", 0},
    {u"комнате", 0},
    {u"аудитории", 0},
    {u"зале", 0},
    {u"вагоне", 0},
    {u"ряду", 0},
    {u"ящике", 0},
    {u"доме", 0},
    {u"квартире", 0},
    {u"палате", 0},
    {u"блоке", 0},
    {u"секции", 0},
    {u"офисе", 0},
    {u"группе", 0},
    {u"школе", 0},
    {u"гимназии", 0},
    {u"лицее", 0},
    {u"отделении", 0},
    {u"окне", 0},
    {u"купе", 0},
    {u"автобусе", 0},
    {u"трамвае", 0},
    {u"строении", 0},
    {u"павильоне", 0},
    {u"секторе", 0},
    {u"ячейке", 0},
    {u"шкафу", 0},
};

// A plain set again, of words that can follow a clock time in a sentence, as in "at 5 sharp" or
// "at 5 tomorrow".
constexpr WordValue kEnWordsAfterClock[] = {
    {u"with", 0},  {u"and", 0},     {u"on", 0},   {u"in", 0},    {u"at", 0},     {u"for", 0},
    {u"to", 0},    {u"or", 0},      {u"then", 0}, {u"sharp", 0}, {u"please", 0}, {u"tomorrow", 0},
    {u"today", 0}, {u"tonight", 0}, {u"this", 0}, {u"next", 0},  {u"every", 0},
};

// Another set. Longer openings are listed beside their beginnings, so a longest-first pattern
// takes "remind me to" whole instead of leaving "me to" behind. «s'il te plaît» needs four keys:
// two apostrophes times two spellings of the last word.
constexpr WordValue kTitleLeadWords[] = {
    {u"напомни", 0},
    {u"напомни мне", 0},
    {u"напомнить", 0},
    {u"напомнить мне", 0},
    {u"напомнишь", 0},
    {u"remind", 0},
    {u"remind me", 0},
    {u"remind to", 0},
    {u"remind me to", 0},
    {u"rappelle", 0},
    {u"rappelle-moi", 0},
    {u"rappeler", 0},
    {u"me rappeler", 0},
    {u"heure", 0},
    {u"heures", 0},
    {u"мне", 0},
    {u"пожалуйста", 0},
    {u"please", 0},
    {u"s'il te plait", 0},
    {u"s'il te plaît", 0},
    {u"s’il te plait", 0},
    {u"s’il te plaît", 0},
    {u"про", 0},
    {u"о", 0},
    {u"об", 0},
    {u"обо", 0},
    {u"что", 0},
    {u"that", 0},
    {u"to", 0},
    {u"de", 0},
    {u"d'", 0},
    {u"d’", 0},
    {u"on", 0},
    {u"и", 0},
};

// The shortest key, "v", begins the two other English ones. As a tree the table becomes
// v(?:er(?:sion)?)?|верси(?:я|и|ю).
constexpr WordValue kVersionWords[] = {
    {u"version", 0}, {u"ver", 0}, {u"v", 0}, {u"версия", 0}, {u"версии", 0}, {u"версию", 0},
};

// Runs of white space in the text match a key's single space.
bool sameWords(QStringView text, QStringView key) {
  // t walks the text and k the key. They can drift apart, because one space in the key may use up
  // several characters of the text: "ce   soir" equals the key «ce soir».
  qsizetype t = 0;
  for (qsizetype k = 0; k < key.size(); ++k) {
    if (key[k] == u' ') {
      // At least one white space character is required, so "cesoir" does not match.
      if (t >= text.size() || !isEcmaWhiteSpace(text[t].unicode())) return false;
      while (t < text.size() && isEcmaWhiteSpace(text[t].unicode())) ++t;
      continue;
    }
    // Compares one UTF-16 unit at a time without regard to case, and also fails when the text ends
    // before the key.
    if (t >= text.size() ||
        QStringView(text).sliced(t, 1).compare(key.sliced(k, 1), Qt::CaseInsensitive) != 0) {
      return false;
    }
    ++t;
  }
  // Text left over after the key is a mismatch, including trailing white space: nothing is trimmed
  // here.
  return t == text.size();
}

// Other characters are not escaped, so a key written in pattern syntax keeps its meaning in the
// pattern.
QString patternKey(QStringView key) { return key.toString().replace(u' ', QStringLiteral("\\s+")); }

// A key's pieces as a pattern sees them: each character, and "\\s+" for a space.
std::vector<QString> keyPieces(QStringView key) {
  std::vector<QString> pieces;
  // The space becomes a single piece, so the tree cannot split "\\s+" between two branches.
  for (QChar c : key) pieces.push_back(c == u' ' ? QStringLiteral("\\s+") : QString(c));
  return pieces;
}

// The keys as a tree of shared beginnings. PCRE2 tries the branches of an alternation one by
// one: a hundred unit names cost a hundred comparisons at every place tried, a tree a few.
class KeyTree {
 public:
  // from counts the pieces already placed on the way down. Adding the same key twice, as happens
  // with «sept» from the English and French months, follows the same path and changes nothing.
  void add(const std::vector<QString>& pieces, size_t from = 0) {
    if (from == pieces.size()) {
      // Marks a key that may have longer ones below it: "sep" ends on the way to "sept".
      _keyEndsHere = true;
      return;
    }
    // A linear search keeps the children in order of insertion, which makes the pattern the same
    // on each run.
    auto child = std::find_if(_children.begin(), _children.end(),
                              [&](const auto& entry) { return entry.first == pieces[from]; });
    if (child == _children.end()) {
      _children.emplace_back(pieces[from], std::make_unique<KeyTree>());
      child = std::prev(_children.end());
    }
    // Recursion goes as deep as the key has pieces, which for these tables is a short phrase.
    child->second->add(pieces, from + 1);
  }

  // The top level needs no group: the caller's pattern holds the alternation in one.
  QString alternation() const { return branches().join(u'|'); }

 private:
  // Joins each child's piece with the pattern of what can follow it, so the recursion runs through
  // pattern() and back here.
  QStringList branches() const {
    QStringList branches;
    for (const auto& [piece, child] : _children) branches.append(piece + child->pattern());
    return branches;
  }

  // Branches start with different characters, so at most one goes on at any place; where a key
  // ends inside a longer one, the longer is tried first, as in a longest-first alternation.
  QString pattern() const {
    const QStringList branches = this->branches();
    // A leaf adds nothing; without this return the next lines would append an empty optional group
    // to the word.
    if (branches.isEmpty()) return {};
    const QString joined = branches.join(u'|');
    // The greedy "?" tries the longer key first and falls back to the one ending here if the rest
    // of the pattern fails. "september", "sept" and "sep" become sep(?:t(?:ember)?)?.
    if (_keyEndsHere) return QStringLiteral("(?:") + joined + QStringLiteral(")?");
    // A single branch needs no group, as nothing in it is left open: deeper choices already carry
    // their own parentheses.
    return branches.size() == 1 ? joined : QStringLiteral("(?:") + joined + u')';
  }

  // The nodes are held by pointer because KeyTree is still incomplete inside its own definition.
  std::vector<std::pair<QString, std::unique_ptr<KeyTree>>> _children;
  bool _keyEndsHere = false;
};

bool hasPatternSyntax(QStringView key) {
  // Characters with a meaning outside a character class. The hyphen and the apostrophe are plain
  // there, so keys such as "twenty-five" can go into the tree.
  constexpr QStringView kSyntax = u"\\^$.|?*+()[]{}";
  return std::any_of(key.begin(), key.end(), [&](QChar c) { return kSyntax.contains(c); });
}

// Keys written in pattern syntax keep their own alternation.
std::optional<QString> treeAlternation(const std::vector<QStringView>& words) {
  // Splitting such a key into characters would cut an escape or a group in two. One of them sends
  // the whole word list to the flat alternation, so that the order between keys stays well
  // defined.
  if (std::any_of(words.begin(), words.end(), hasPatternSyntax)) return std::nullopt;
  KeyTree tree;
  for (QStringView word : words) tree.add(keyPieces(word));
  return tree.alternation();
}

QString joinLongestFirst(std::vector<QStringView> words) {
  // None of the tables above has pattern syntax in a key, so they take this way out.
  if (const std::optional<QString> tree = treeAlternation(words)) return *tree;
  // An alternation takes the first branch that fits, so "a couple" ahead of "a couple of" would
  // leave "of" unmatched. The stable sort keeps table order among keys of equal length.
  std::stable_sort(words.begin(), words.end(),
                   [](QStringView a, QStringView b) { return a.size() > b.size(); });
  QStringList keys;
  for (QStringView word : words) keys.append(patternKey(word));
  return keys.join(u'|');
}

// first must not exceed the table's size, which subspan does not check.
std::span<const WordValue> tailOf(std::span<const WordValue> table, size_t first) {
  return table.subspan(first);
}

}  // namespace

std::span<const WordValue> ruNumbers() { return kRuNumbers; }
// A view of the same array, not a copy, so a word appended to kRuNumbers shows up here and in
// ruHourWords too.
std::span<const WordValue> ruCountWords() { return tailOf(kRuNumbers, kRuCountWordsFrom); }
std::span<const WordValue> ruHourWords() { return tailOf(kRuNumbers, kRuHourWordsFrom); }
std::span<const WordValue> enNumbers() { return kEnNumbers; }
std::span<const WordValue> frNumbers() { return kFrNumbers; }
// Starts at "one": a pattern for clock hours built from this does not take the article in "at a"
// for 1.
std::span<const WordValue> enHourWords() { return tailOf(kEnNumbers, kEnHourWordsFrom); }
std::span<const WordValue> frHourWords() { return tailOf(kFrNumbers, kFrHourWordsFrom); }
std::span<const WordValue> ruLargerAmounts() { return kRuLargerAmounts; }
std::span<const WordValue> enLargerAmounts() { return kEnLargerAmounts; }
std::span<const WordValue> frLargerAmounts() { return kFrLargerAmounts; }
std::span<const WordValue> ruAmountsAndAHalf() { return kRuAmountsAndAHalf; }
std::span<const WordValue> frIdiomaticDayCounts() { return kFrIdiomaticDayCounts; }
std::span<const WordValue> durationUnits() { return kDurationUnits; }
std::span<const WordValue> ruUnitsAlone() { return kRuUnitsAlone; }
std::span<const WordValue> namedHours() { return kNamedHours; }
std::span<const WordValue> ruHourOrdinals() { return kRuHourOrdinals; }
std::span<const WordValue> enMinuteWords() { return kEnMinuteWords; }
std::span<const WordValue> enMinutesAfterHour() { return kEnMinutesAfterHour; }
std::span<const WordValue> ruMinutesBefore() { return kRuMinutesBefore; }
std::span<const WordValue> frMinuteWords() { return kFrMinuteWords; }
std::span<const WordValue> ruMonths() { return kRuMonths; }
std::span<const WordValue> ruDayOrdinals() { return kRuDayOrdinals; }
std::span<const WordValue> enDayOrdinals() { return kEnDayOrdinals; }
std::span<const WordValue> enMonths() { return kEnMonths; }
std::span<const WordValue> frMonths() { return kFrMonths; }
std::span<const WordValue> ruWeekdays() { return kRuWeekdays; }
std::span<const WordValue> enWeekdays() { return kEnWeekdays; }
std::span<const WordValue> frWeekdays() { return kFrWeekdays; }
std::span<const WordValue> dayWords() { return kDayWords; }
std::span<const WordValue> colloquialDayWords() { return kColloquialDayWords; }
std::span<const WordValue> eveningDayWords() { return kEveningDayWords; }
std::span<const WordValue> dayParts() { return kDayParts; }
std::span<const WordAlias> colloquialDayParts() { return kColloquialDayParts; }
std::span<const WordAlias> partsOfDayAlone() { return kPartsOfDayAlone; }
std::span<const WordValue> daysAheadPhrases() { return kDaysAheadPhrases; }
std::span<const WordValue> monthsAheadPhrases() { return kMonthsAheadPhrases; }
std::span<const WordValue> weekendPhrases() { return kWeekendPhrases; }
std::span<const WordValue> quantityUnits() { return kQuantityUnits; }
std::span<const WordValue> enWordsAfterClock() { return kEnWordsAfterClock; }
std::span<const WordValue> versionWords() { return kVersionWords; }
std::span<const WordValue> titleLeadWords() { return kTitleLeadWords; }

// Returns the first entry that matches, so the order of a table matters if it repeats a key.
// Present with value 0 and absent are different results: «сегодня» gives 0, an unknown word gives
// none.
std::optional<int> lookup(std::span<const WordValue> table, QStringView text) {
  for (const WordValue& entry : table) {
    // Letter case never changes a word's length here: the size check spares most comparisons.
    if (text.size() == entry.word.size() && text.compare(entry.word, Qt::CaseInsensitive) == 0) {
      return entry.value;
    }
  }
  // A key of several words matches only a text with white space in it.
  if (std::none_of(text.begin(), text.end(), [](QChar c) { return isEcmaWhiteSpace(c.unicode()); }))
    return std::nullopt;
  // Reached when the white space differs from the key's, such as two spaces or a tab in "next
  // week": the lengths or characters differ, so the first loop missed it.
  for (const WordValue& entry : table) {
    if (entry.word.contains(u' ') && sameWords(text, entry.word)) return entry.value;
  }
  return std::nullopt;
}

// The order of the tables is a priority. With frIdiomaticDayCounts before frLargerAmounts «quinze»
// is 14, the other way round it is 15.
std::optional<int> lookupAny(std::initializer_list<std::span<const WordValue>> tables,
                             QStringView text) {
  for (std::span<const WordValue> table : tables) {
    if (const std::optional<int> value = lookup(table, text)) return value;
  }
  return std::nullopt;
}

// Compares with sameWords from the start, so uneven spacing needs no second pass. The result is a
// view of the table's own text, not of the argument.
std::optional<QStringView> canonicalOf(std::span<const WordAlias> table, QStringView text) {
  for (const WordAlias& entry : table) {
    if (sameWords(text, entry.word)) return entry.canonical;
  }
  return std::nullopt;
}

QString alternationLongestFirst(std::span<const WordValue> table) {
  // The braces select the overload for several tables; without them the function would call
  // itself.
  return alternationLongestFirst({table});
}

// Keys of all tables are pooled before the pattern is built. Joining finished patterns instead
// could put the English "mar" ahead of the French «mars»; together they become mar(?:ch|s)? within
// one tree.
QString alternationLongestFirst(std::initializer_list<std::span<const WordValue>> tables) {
  std::vector<QStringView> words;
  for (std::span<const WordValue> table : tables) {
    for (const WordValue& entry : table) words.push_back(entry.word);
  }
  // The result has no group around it, so a caller that puts anything before or after it has to
  // add one, as dayNumberAfter in span_joins.cpp does.
  return joinLongestFirst(std::move(words));
}

// Takes the spellings, not the canonical forms; the matched text still has to go through
// canonicalOf.
QString alternationLongestFirst(std::span<const WordAlias> table) {
  std::vector<QStringView> words;
  for (const WordAlias& entry : table) words.push_back(entry.word);
  return joinLongestFirst(std::move(words));
}

// Keeps the table's own order and builds no tree. A key that begins a longer one is tried first if
// it stands first, so for this function the order of the rows is part of the meaning.
QString alternationInOrder(std::span<const WordValue> table) {
  QStringList keys;
  for (const WordValue& entry : table) keys.append(patternKey(entry.word));
  return keys.join(u'|');
}

}  // namespace tickvale::word_tables
