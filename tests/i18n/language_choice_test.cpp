/*
 * Follows a language code from the system to the interface language: outdated codes are mapped to
 * their current form, and a code or a whole QLocale is reduced to Russian, English or French, with
 * English as the fallback. The choice of Russian plural forms is checked here too. Each test is a
 * table or a short list of calls without shared state.
 */
#include <QLocale>

#include <gtest/gtest.h>

#include <algorithm>

#include "core/i18n/deprecated_language_codes.h"
#include "core/i18n/language_choice.h"

namespace tickvale {
namespace {

TEST(LanguageChoiceTest, SystemCodesPickTheInterfaceLanguageByPrefix) {
  const struct {
    const char* code;
    AppLang expected;
  } cases[] = {
      {"", AppLang::en},    {"fr", AppLang::fr}, {"FR", AppLang::fr}, {"frr", AppLang::fr},
      {"ru", AppLang::ru},  {"uk", AppLang::ru}, {"be", AppLang::ru}, {"kk", AppLang::ru},
      {"kkj", AppLang::ru}, {"pt", AppLang::en}, {"de", AppLang::en}, {"he", AppLang::en},
      {"r", AppLang::en},
  };
  // Only the start of the code counts, so "frr" gives French and "kkj" gives Russian like "kk",
  // and "FR" works as "fr" does. "r" is too short to match and ends up as English.
  for (const auto& testCase : cases) {
    EXPECT_EQ(pickAppLang(QString::fromLatin1(testCase.code)), testCase.expected) << testCase.code;
  }
}

TEST(LanguageChoiceTest, DeprecatedCodesBecomeTheirPreferredValue) {
  const struct {
    const char* code;
    const char* canonical;
  } cases[] = {
      {"iw", "he"},   {"in", "id"}, {"ji", "yi"}, {"jw", "jv"}, {"mo", "ro"},   {"aam", "aas"},
      {"yuu", "yug"}, {"ru", "ru"}, {"he", "he"}, {"", ""},     {"zzz", "zzz"},
  };
  // A code without an alias comes back unchanged, including the empty one and those that are
  // already current, such as "he".
  for (const auto& testCase : cases) {
    EXPECT_EQ(canonicalLanguageCode(QString::fromLatin1(testCase.code)),
              QString::fromLatin1(testCase.canonical))
        << testCase.code;
  }
}

TEST(LanguageChoiceTest, AliasTableIsSortedAndUniqueForItsBinarySearch) {
  const auto aliases = deprecatedLanguageCodes();
  // Searches for a neighbouring pair that is not strictly ascending. Using >= catches duplicates
  // together with wrong order, and reaching end() means there is no such pair.
  EXPECT_TRUE(std::adjacent_find(aliases.begin(), aliases.end(), [](const auto& a, const auto& b) {
                return a.deprecated >= b.deprecated;
              }) == aliases.end());
}

TEST(LanguageChoiceTest, FallbackFollowsTheSystemLocale) {
  EXPECT_EQ(fallbackLangForLocale(QLocale(QStringLiteral("uk_UA"))), AppLang::ru);
  EXPECT_EQ(fallbackLangForLocale(QLocale(QStringLiteral("kk_KZ"))), AppLang::ru);
  EXPECT_EQ(fallbackLangForLocale(QLocale(QStringLiteral("pt_BR"))), AppLang::en);
  EXPECT_EQ(fallbackLangForLocale(QLocale(QStringLiteral("fr_CA"))), AppLang::fr);
  EXPECT_EQ(fallbackLangForLocale(QLocale::c()), AppLang::en);
}

TEST(LanguageChoiceTest, RussianCountedNounsFollowTheLastDigits) {
  const struct {
    qint64 count;
    RussianPlural form;
  } cases[] = {
      {0, RussianPlural::many},   {1, RussianPlural::one},    {2, RussianPlural::few},
      {4, RussianPlural::few},    {5, RussianPlural::many},   {11, RussianPlural::many},
      {12, RussianPlural::many},  {14, RussianPlural::many},  {21, RussianPlural::one},
      {22, RussianPlural::few},   {101, RussianPlural::one},  {111, RussianPlural::many},
      {112, RussianPlural::many}, {1002, RussianPlural::few},
  };
  // The last two digits are decisive for 11 to 14: 111 and 112 are "many" although they end in 1
  // and 2, while 101 is "one" and 1002 is "few".
  for (const auto& testCase : cases) {
    EXPECT_EQ(russianPlural(testCase.count), testCase.form) << testCase.count;
  }
}

}  // namespace
}  // namespace tickvale
