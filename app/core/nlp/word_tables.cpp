#include "core/nlp/word_tables.h"

#include <QStringList>

#include <algorithm>
#include <vector>

namespace tickvale::word_tables {

namespace {

constexpr WordValue kRuNumbers[] = {
    {u"час", 1},    {u"один", 1},    {u"одну", 1},         {u"одной", 1},
    {u"два", 2},    {u"две", 2},     {u"три", 3},          {u"четыре", 4},
    {u"пять", 5},   {u"шесть", 6},   {u"семь", 7},         {u"восемь", 8},
    {u"девять", 9}, {u"десять", 10}, {u"одиннадцать", 11}, {u"двенадцать", 12},
};

constexpr WordValue kEnNumbers[] = {
    {u"a", 1},    {u"an", 1},   {u"one", 1},     {u"two", 2},     {u"three", 3},
    {u"four", 4}, {u"five", 5}, {u"six", 6},     {u"seven", 7},   {u"eight", 8},
    {u"nine", 9}, {u"ten", 10}, {u"eleven", 11}, {u"twelve", 12},
};

constexpr WordValue kFrNumbers[] = {
    {u"un", 1},   {u"une", 1},   {u"deux", 2},   {u"trois", 3}, {u"quatre", 4},
    {u"cinq", 5}, {u"six", 6},   {u"sept", 7},   {u"huit", 8},  {u"neuf", 9},
    {u"dix", 10}, {u"onze", 11}, {u"douze", 12},
};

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

constexpr WordValue kEnMonths[] = {
    {u"january", 1},   {u"jan", 1},   {u"february", 2},  {u"feb", 2},      {u"march", 3},
    {u"mar", 3},       {u"april", 4}, {u"apr", 4},       {u"may", 5},      {u"june", 6},
    {u"jun", 6},       {u"july", 7},  {u"jul", 7},       {u"august", 8},   {u"aug", 8},
    {u"september", 9}, {u"sept", 9},  {u"sep", 9},       {u"october", 10}, {u"oct", 10},
    {u"november", 11}, {u"nov", 11},  {u"december", 12}, {u"dec", 12},
};

constexpr WordValue kFrMonths[] = {
    {u"janvier", 1},   {u"janv", 1},      {u"février", 2},   {u"fevrier", 2}, {u"févr", 2},
    {u"fevr", 2},      {u"mars", 3},      {u"avril", 4},     {u"avr", 4},     {u"mai", 5},
    {u"juin", 6},      {u"juillet", 7},   {u"juil", 7},      {u"août", 8},    {u"aout", 8},
    {u"septembre", 9}, {u"sept", 9},      {u"octobre", 10},  {u"oct", 10},    {u"novembre", 11},
    {u"nov", 11},      {u"décembre", 12}, {u"decembre", 12}, {u"déc", 12},    {u"dec", 12},
};

constexpr WordValue kRuWeekdays[] = {
    {u"понедельник", 1}, {u"пн", 1}, {u"вторник", 2}, {u"вт", 2},      {u"среду", 3},
    {u"среда", 3},       {u"ср", 3}, {u"четверг", 4}, {u"чт", 4},      {u"пятницу", 5},
    {u"пятница", 5},     {u"пт", 5}, {u"субботу", 6}, {u"суббота", 6}, {u"сб", 6},
    {u"воскресенье", 7}, {u"вс", 7},
};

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

}  // namespace

std::span<const WordValue> ruNumbers() { return kRuNumbers; }
std::span<const WordValue> enNumbers() { return kEnNumbers; }
std::span<const WordValue> frNumbers() { return kFrNumbers; }
std::span<const WordValue> ruMonths() { return kRuMonths; }
std::span<const WordValue> enMonths() { return kEnMonths; }
std::span<const WordValue> frMonths() { return kFrMonths; }
std::span<const WordValue> ruWeekdays() { return kRuWeekdays; }
std::span<const WordValue> enWeekdays() { return kEnWeekdays; }
std::span<const WordValue> frWeekdays() { return kFrWeekdays; }

std::optional<int> lookup(std::span<const WordValue> table, QStringView text) {
  for (const WordValue& entry : table) {
    if (text.compare(entry.word, Qt::CaseInsensitive) == 0) return entry.value;
  }
  return std::nullopt;
}

QString alternationLongestFirst(std::span<const WordValue> table) {
  std::vector<QStringView> words;
  for (const WordValue& entry : table) words.push_back(entry.word);
  std::stable_sort(words.begin(), words.end(),
                   [](QStringView a, QStringView b) { return a.size() > b.size(); });
  QStringList keys;
  for (QStringView word : words) keys.append(word.toString());
  return keys.join(u'|');
}

}  // namespace tickvale::word_tables
