#pragma once

#include <QStringView>

#include "core/nlp/ecma_syntax.h"

namespace tickvale {

// Numbers that only look like a time or a date: a count with its unit («в 2 раза», «à 19
// degrés», "at 20 degrees"), a version ("version 2.5", "v2.5"), a decimal («молоко 3.2%»).
namespace plain_quantities {

// A unit word of a quantity follows the number that ends at `end`.
bool unitFollows(QStringView text, qsizetype end);

// The unit of a count or of a duration follows ("5 to 10 people", "2 to 3 days").
bool countFollows(QStringView text, qsizetype end);

// A Russian noun follows in the genitive, as after a count («в три ряда», «15м кабеля»), not
// an infinitive or a noun in the nominative («в семь позвонить», «15м чайник»).
bool russianCountedNounFollows(QStringView text, qsizetype end);

// An English word follows that does not carry a time phrase on ("at two stores", not "at seven
// with Sam" or "at seven tomorrow").
bool englishNounFollows(QStringView text, qsizetype end);

// A numeric date match (day, dot, month, optional year in groups 1 to 3) that is a decimal
// number or a version: glued to a letter or a version word before it, to a unit after it, or
// written with a one-digit month and no year, which is how decimals are written and dates are
// not («13.05» and «1.09» are dates, «2.5» and «3.2» are not).
bool isDecimalOrVersion(QStringView text, const RegexMatch& date);

}  // namespace plain_quantities

}  // namespace tickvale
