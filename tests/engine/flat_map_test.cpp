/*
 * Compares a sorted associative container with simple linear models. One test builds maps from
 * entry lists and derives the expected keys and values from the same lists; the other changes a
 * map step by step at two sizes. Both read the keys back in iteration order through keysOf, so an
 * entry out of place or stored twice shows up there.
 */
#include <gtest/gtest.h>

#include <QString>

#include <algorithm>
#include <vector>

#include "engine/flat_map.h"

namespace tickvale {
namespace {

using Map = FlatMap<QString, int>;

std::vector<QString> keysOf(const Map& map) {
  std::vector<QString> keys;
  for (const auto& [key, mapped] : map) keys.push_back(key);
  return keys;
}

TEST(FlatMapTest, BuiltFromAnyOrderItWalksInKeyOrderAndKeepsTheFirstOfEqualKeys) {
  const struct {
    const char* name;
    Map::Entries entries;
  } cases[] = {
      {"empty", {}},
      {"ordered", {{"a", 1}, {"b", 2}, {"c", 3}}},
      {"reversed", {{"c", 3}, {"b", 2}, {"a", 1}}},
      {"equal keys apart", {{"b", 1}, {"a", 2}, {"b", 3}, {"a", 4}}},
      {"equal keys side by side", {{"k", 1}, {"k", 2}}},
      // Text order is by UTF-16 unit: case, prefixes, letters beyond ASCII and surrogate pairs.
      {"mixed text", {{"ключ", 1}, {"a", 2}, {"B", 3}, {"ab", 4}, {"😀", 5}, {"é", 6}, {"", 7}}},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.name);
    const Map map(test.entries);
    std::vector<QString> expectedKeys;
    for (const auto& [key, mapped] : test.entries) {
      // The first occurrence of a key wins: "b, a, b, a" leaves b, a here, which sorts to a, b.
      if (std::find(expectedKeys.begin(), expectedKeys.end(), key) == expectedKeys.end()) {
        expectedKeys.push_back(key);
      }
    }
    std::sort(expectedKeys.begin(), expectedKeys.end());
    EXPECT_EQ(keysOf(map), expectedKeys);
    for (const auto& [key, mapped] : test.entries) {
      const auto first = std::find_if(test.entries.begin(), test.entries.end(),
                                      [&key](const auto& entry) { return entry.first == key; });
      // The next line dereferences the result, so a missing key has to stop the test here.
      ASSERT_NE(map.find(key), map.end());
      EXPECT_EQ(map.find(key)->second, first->second) << key.toStdString();
    }
  }
}

TEST(FlatMapTest, ChangesKeepOneEntryPerKeyInOrder) {
  // Small maps are searched one entry after another, larger ones by halves: both are covered.
  for (const int size : {3, 40}) {
    SCOPED_TRACE(size);
    Map map;
    // Going from the highest key down puts each new key before those already there. Two-digit
    // padding makes text order follow number order; unpadded, "k10" would sort before "k2".
    for (int i = size - 1; i >= 0; --i) {
      EXPECT_TRUE(map.emplace(QStringLiteral("k%1").arg(i, 2, 10, QChar(u'0')), i).second);
    }
    const QString first = QStringLiteral("k00");
    const QString last = QStringLiteral("k%1").arg(size - 1, 2, 10, QChar(u'0'));

    EXPECT_FALSE(map.emplace(first, -1).second);
    EXPECT_EQ(map.find(first)->second, 0) << "emplace leaves what is there";
    EXPECT_FALSE(map.insert_or_assign(last, -2).second);
    EXPECT_EQ(map.find(last)->second, -2);
    // "k" is a prefix of the numbered keys and so belongs in front of them.
    EXPECT_TRUE(map.insert_or_assign(QStringLiteral("k"), 7).second);
    // The first += creates the entry at 0 and the second finds it, giving 10.
    map[QStringLiteral("z")] += 5;
    map[QStringLiteral("z")] += 5;
    EXPECT_EQ(map.find(QStringLiteral("z"))->second, 10);

    EXPECT_EQ(map.erase(first), 1u);
    EXPECT_EQ(map.erase(first), 0u);
    EXPECT_FALSE(map.contains(first));
    EXPECT_TRUE(map.contains(last));
    EXPECT_EQ(map.find(QStringLiteral("missing")), map.end());
    // "k" and "z" came in and one key went out: for size 3 that is 3 + 2 - 1 = 4.
    EXPECT_EQ(map.size(), std::size_t(size) + 1);

    const std::vector<QString> keys = keysOf(map);
    EXPECT_TRUE(std::is_sorted(keys.begin(), keys.end()));
    // is_sorted accepts equal neighbours, so duplicates need a search of their own.
    EXPECT_EQ(std::adjacent_find(keys.begin(), keys.end()), keys.end());
  }
}

}  // namespace
}  // namespace tickvale
