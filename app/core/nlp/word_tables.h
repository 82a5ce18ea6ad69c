#pragma once

#include <QString>
#include <QStringView>

#include <initializer_list>
#include <optional>
#include <span>

namespace tickvale {

// One key of a word table (number words, month names, weekday names) and what it stands for.
// A key of several words is written with single spaces; patterns built from it accept any run
// of white space there.
struct WordValue {
  QStringView word;
  int value;
};

// A colloquial or alternative spelling and the word the recognisers know it by.
struct WordAlias {
  QStringView word;
  QStringView canonical;
};

// What a duration's unit word counts («30 min», «2h», «quinze jours», «четверть часа»).
enum class DurationUnit { minute, quarterHour, halfHour, hour, day, week, fortnight, month, year };

namespace word_tables {

// Number words, month and weekday names, day words and the other vocabularies of the
// recognisers live here: patterns are built from these tables and matches are looked up in them.

// Number words one to twelve. The Russian table's first two keys, «час» and «одной», are only
// looked up, never matched: ruCountWords are the amounts of «через N …» and ruHourWords the
// hours of «в семь часов».
std::span<const WordValue> ruNumbers();
std::span<const WordValue> ruCountWords();
std::span<const WordValue> ruHourWords();
std::span<const WordValue> enNumbers();
std::span<const WordValue> frNumbers();
// The numbers that name an hour: "one" ... "twelve", «une» ... «douze» (not "a", «un»).
std::span<const WordValue> enHourWords();
std::span<const WordValue> frHourWords();

// Amounts beyond twelve and colloquial amounts («пару», "a couple of"), for durations.
std::span<const WordValue> ruLargerAmounts();
std::span<const WordValue> enLargerAmounts();
std::span<const WordValue> frLargerAmounts();
// Amounts that carry a half: «полтора часа» is 1.5 hours.
std::span<const WordValue> ruAmountsAndAHalf();
// French day counts that mean whole weeks: «quinze jours» is a fortnight.
std::span<const WordValue> frIdiomaticDayCounts();

// Unit words of durations in all three languages, valued by DurationUnit.
std::span<const WordValue> durationUnits();
// Russian units said without an amount: «через сутки», «через год».
std::span<const WordValue> ruUnitsAlone();

// Hours said by name: noon, midnight, «midi», «minuit».
std::span<const WordValue> namedHours();

// Russian genitive ordinals of the coming hour: «в половине седьмого» is 6:30.
std::span<const WordValue> ruHourOrdinals();
// Minutes named by a word: "quarter past", «без четверти», «moins le quart».
std::span<const WordValue> enMinuteWords();
// Minutes said after an English hour word: "seven thirty".
std::span<const WordValue> enMinutesAfterHour();
std::span<const WordValue> ruMinutesBefore();
std::span<const WordValue> frMinuteWords();

std::span<const WordValue> ruMonths();
// Days of a month in words: «пятого», «двадцать первого»; "third", "twenty-first".
std::span<const WordValue> ruDayOrdinals();
std::span<const WordValue> enDayOrdinals();
std::span<const WordValue> enMonths();
std::span<const WordValue> frMonths();

// Monday = 1 ... Sunday = 7.
std::span<const WordValue> ruWeekdays();
std::span<const WordValue> enWeekdays();
std::span<const WordValue> frWeekdays();

// Day words valued by their offset in days from today; the colloquial ones are understood by
// the wider day-word pass only.
std::span<const WordValue> dayWords();
std::span<const WordValue> colloquialDayWords();
// Day words that mean this evening.
std::span<const WordValue> eveningDayWords();
// Parts of the day that may follow a day word («завтра вечером», "tomorrow morning").
std::span<const WordValue> dayParts();
std::span<const WordAlias> colloquialDayParts();
// Parts of the day that stand alone («in the morning», «le soir»), with their canonical form.
std::span<const WordAlias> partsOfDayAlone();

// Phrases that move a whole period ahead, valued in days (a week) or in months (month, year).
std::span<const WordValue> daysAheadPhrases();
std::span<const WordValue> monthsAheadPhrases();
// The weekend and how many weekends ahead it lies.
std::span<const WordValue> weekendPhrases();

// Words after a number that make it a quantity or a numbered place, not a clock time («в 2
// раза», «à 19 degrés», «в 5 подъезде»).
std::span<const WordValue> quantityUnits();
// English words that may follow a clock time in words ("at seven with Sam", "at seven
// tomorrow"); any other word makes the number a count ("at two stores").
std::span<const WordValue> enWordsAfterClock();

// Words before a number with a dot that make it a version, not a date.
std::span<const WordValue> versionWords();

// Reminder verbs, courtesy words and particles a title does not start with once the date is
// gone («напомни мне», "remind me to", « rappelle-moi », «про», "that").
std::span<const WordValue> titleLeadWords();

// The value of the key equal to the text ignoring case, runs of white space matching the key's
// single spaces. Case folding rather than lowercasing: a letter such as U+017F (long s), which
// the case-insensitive patterns accept as "s", still finds its key.
std::optional<int> lookup(std::span<const WordValue> table, QStringView text);
std::optional<int> lookupAny(std::initializer_list<std::span<const WordValue>> tables,
                             QStringView text);
std::optional<QStringView> canonicalOf(std::span<const WordAlias> table, QStringView text);

// The keys, longest first, joined with "|" for a pattern's alternation; a space in a key becomes
// "\s+".
QString alternationLongestFirst(std::span<const WordValue> table);
QString alternationLongestFirst(std::initializer_list<std::span<const WordValue>> tables);
QString alternationLongestFirst(std::span<const WordAlias> table);
// The keys in table order, for patterns that list them so.
QString alternationInOrder(std::span<const WordValue> table);

}  // namespace word_tables

}  // namespace tickvale
