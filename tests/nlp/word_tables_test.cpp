#include "core/nlp/word_tables.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <algorithm>

#include "core/nlp/ecma_syntax.h"

namespace tickvale {
namespace {

constexpr WordValue kUnits[] = {
    {u"min", 1},
    {u"minute", 1},
    {u"minutes", 1},
    {u"mins", 1},
    {u"quarter", 2},
    {u"quarter hour", 2},
    {u"quarter of an hour", 2},
    {u"h", 3},
    {u"heure", 3},
    {u"d'heure", 4},
    {u"час", 5},
    {u"часа", 5},
    {u"часов", 5},
};

// The keys joined one by one, longest first: what the shared-beginnings form must match alike.
QString plainLongestFirst() {
  QStringList keys;
  for (const WordValue& entry : kUnits)
    keys.append(entry.word.toString().replace(u' ', QStringLiteral("\\s+")));
  std::stable_sort(keys.begin(), keys.end(),
                   [](const QString& a, const QString& b) { return a.size() > b.size(); });
  return keys.join(u'|');
}

TEST(WordTablesTest, LongestFirstAlternationMatchesAsTheKeysOneByOne) {
  const QString tree = word_tables::alternationLongestFirst(std::span(kUnits));
  ASSERT_NE(tree, plainLongestFirst());
  // With and without an end the match must reach: the longest key that fits, or a shorter one
  // where the longer cannot end.
  for (const QString& after : {QStringLiteral(""), QStringLiteral("(?![a-zа-яё])")}) {
    const EcmaRegex shared = ecmaRegex(patternFrom({u"^(?:", tree, u")", after}));
    const EcmaRegex plain = ecmaRegex(patternFrom({u"^(?:", plainLongestFirst(), u")", after}));
    for (const char* text :
         {"minutes", "minute", "minutesx", "mins", "min x", "MINUTE", "quarter  hour",
          "quarter\u00a0of an hour", "quarter of", "quarters", "heure", "heures", "d'heure",
          "d’heure", "часов", "часа", "часx", "hh", "x"}) {
      const RegexMatch a = shared.match(QString::fromUtf8(text));
      const RegexMatch b = plain.match(QString::fromUtf8(text));
      EXPECT_EQ(a.hasMatch(), b.hasMatch()) << text << after.toStdString();
      EXPECT_EQ(a.capturedEnd(), b.capturedEnd()) << text << after.toStdString();
    }
  }
}

}  // namespace
}  // namespace tickvale
