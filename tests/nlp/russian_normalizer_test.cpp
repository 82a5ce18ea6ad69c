/*
 * Runs Russian reminder phrases through normalizeRu and checks both halves of its result: the
 * rewritten text and the offsets of times whose half of the day is settled. A table covers single
 * rewrites and pairs. A separate test covers offsets that must move when another rewrite changes
 * the text's length.
 */
#include "core/nlp/russian_normalizer.h"

#include <gtest/gtest.h>

namespace tickvale {
namespace {

struct NormalizeCase {
  const char* text;
  const char* normalized;
  // Offsets point into normalized, not text, at the «в» before the time. They count UTF-16 units,
  // so a Cyrillic letter is one although it takes two bytes in the literal.
  ExplicitTimeStarts explicitTimeStarts;
};

TEST(RussianNormalizerTest, Rewrites) {
  // «в 7 часов» becomes 7:00 with no offset because either half of the day remains possible, while
  // a bare «в час» is taken as 13:00 and recorded.
  const NormalizeCase kCases[] = {
      {"15м позвонить", "через 15 минут позвонить", {}},
      {"2ч", "через 2 часов", {}},
      {"3Д отчёт", "через 3 дней отчёт", {}},
      {"позвонить 15м", "позвонить 15м", {}},
      {"15мин", "15мин", {}},
      {"через полчаса", "через 30 минут", {}},
      {"через пол часа и через полчаса", "через 30 минут и через 30 минут", {}},
      {"через полтора часа", "через 90 минут", {}},
      {"Через час", "через 1 час", {}},
      {"через часик", "через часик", {}},
      {"через минуту", "через 1 минуту", {}},
      {"через день", "через 1 день", {}},
      {"через неделю", "через 1 неделю", {}},
      {"через месяц", "через 1 месяц", {}},
      {"послезавтра", "через 2 дня", {}},
      {"в 7 часов вечера", "в 19:00", {0}},
      {"в 7 часов", "в 7:00", {}},
      {"в семь часов утра", "в 07:00", {0}},
      {"в 12 часов ночи", "в 00:00", {0}},
      {"в час", "в 13:00", {0}},
      {"в час ночи", "в 01:00", {0}},
      {"в час дня", "в 13:00", {0}},
      {"в 1 час", "в 1 час", {}},
      {"в один час", "в один час", {}},
      {"встреча в час дня, звонок в 7 часов утра", "встреча в 13:00, звонок в 07:00", {8, 24}},
      {"в два часа дня и в час", "в 14:00 и в 13:00", {0, 10}},
      {"a--b", "a—b", {}},
  };
  for (const NormalizeCase& c : kCases) {
    SCOPED_TRACE(c.text);
    const NormalizedInput result = normalizeRu(QString::fromUtf8(c.text));
    EXPECT_EQ(result.text, QString::fromUtf8(c.normalized));
    EXPECT_EQ(result.explicitTimeStarts, c.explicitTimeStarts);
  }
}

// The «в час» rewrite grows the text before an hour recorded by the «часов» rewrite.
TEST(RussianNormalizerTest, RecordedOffsetsFollowLaterRewrites) {
  const NormalizedInput result = normalizeRu(QStringLiteral("в час и в 5 часов вечера"));
  EXPECT_EQ(result.text, QStringLiteral("в 13:00 и в 17:00"));
  // An empty list would let the loop below pass without checking anything.
  ASSERT_EQ(result.explicitTimeStarts.size(), 2);
  for (qsizetype start : result.explicitTimeStarts) {
    EXPECT_TRUE(result.text.mid(start).startsWith(QStringLiteral("в "))) << start;
  }
  // «в час» grows from 5 to 7 characters, so the second start moves from 8 to 10.
  EXPECT_EQ(result.explicitTimeStarts, (ExplicitTimeStarts{0, 10}));
}

}  // namespace
}  // namespace tickvale
