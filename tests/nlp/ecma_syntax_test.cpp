#include "core/nlp/ecma_syntax.h"

#include <gtest/gtest.h>

namespace tickvale {
namespace {

bool matches(QStringView pattern, const QString& text,
             LetterCase letterCase = LetterCase::insensitive) {
  return ecmaRegex(pattern, letterCase).match(text).hasMatch();
}

TEST(EcmaSyntaxTest, WhiteSpaceIsTheEcmaScriptSet) {
  for (char16_t space :
       {u'\t', u'\n', u'\v', u'\f', u'\r', u' ', u'\u00a0', u'\u1680', u'\u2000', u'\u200a',
        u'\u2028', u'\u2029', u'\u202f', u'\u205f', u'\u3000', u'\ufeff'}) {
    const QString text = QStringLiteral("a") + QChar(space) + QStringLiteral("b");
    EXPECT_TRUE(matches(uR"(^a\sb$)", text)) << int(space);
    // Inside a bracketed class \s must mean the same set while standing beside other members, here
    // the comma.
    EXPECT_TRUE(matches(uR"(^a[\s,]b$)", text)) << int(space);
    EXPECT_TRUE(isEcmaWhiteSpace(space)) << int(space);
  }
  // U+0085 has Unicode's White_Space property but is no ECMAScript space; U+200B is a format
  // character despite being called a zero width space.
  for (char16_t other : {u'\u0085', u'\u180e', u'\u200b', u'_', u'x'}) {
    const QString text = QStringLiteral("a") + QChar(other) + QStringLiteral("b");
    EXPECT_FALSE(matches(uR"(^a\sb$)", text)) << int(other);
    EXPECT_FALSE(isEcmaWhiteSpace(other)) << int(other);
  }
}

TEST(EcmaSyntaxTest, TrimUsesTheSameSet) {
  EXPECT_EQ(ecmaTrimmed(u"\u00a0\ufeff\u3000 a b\u2029\t"), u"a b");
  EXPECT_EQ(ecmaTrimmed(u"\u0085a"), u"\u0085a");
  EXPECT_EQ(ecmaTrimmed(u" \u2000 "), u"");
}

TEST(EcmaSyntaxTest, DollarIsOnlyTheEndOfText) {
  // By default PCRE lets $ match before a final line feed too, which would accept this text.
  EXPECT_FALSE(matches(u"a$", QStringLiteral("a\n")));
  EXPECT_TRUE(matches(u"a$", QStringLiteral("ba")));
  EXPECT_TRUE(matches(u"[$]", QStringLiteral("$")));
  EXPECT_TRUE(matches(uR"(\$)", QStringLiteral("$")));
}

TEST(EcmaSyntaxTest, DigitsAndWordBoundariesAreAscii) {
  EXPECT_FALSE(matches(uR"(\d)", QStringLiteral("٣۳३")));
  // With ASCII word characters é is a non-word character, so a boundary lies on both sides of jan.
  EXPECT_TRUE(matches(uR"(\bjan\b)", QStringLiteral("éjané")));
  EXPECT_FALSE(matches(uR"(\bjan\b)", QStringLiteral("ajan")));
}

TEST(EcmaSyntaxTest, CaseFoldsCyrillicAndAccentedLatin) {
  EXPECT_TRUE(matches(u"^завтра ёлка$", QStringLiteral("ЗАВТРА ЁЛКА")));
  EXPECT_TRUE(matches(u"^[а-яё]+$", QStringLiteral("ПРИВЕТЁ")));
  EXPECT_TRUE(matches(u"^après-demain à$", QStringLiteral("APRÈS-DEMAIN À")));
  EXPECT_TRUE(matches(u"^[a-zàâçéèêëîïôûùüÿñæœ]+$", QStringLiteral("ŸÆŒÇ")));
  EXPECT_FALSE(matches(u"^завтра$", QStringLiteral("ЗАВТРА"), LetterCase::sensitive));
}

TEST(EcmaSyntaxTest, LookbehindAndLetterClass) {
  EXPECT_TRUE(matches(uR"((?<![а-яё])через)", QStringLiteral("x через")));
  EXPECT_FALSE(matches(uR"((?<![а-яё])через)", QStringLiteral("пречерез")));
  EXPECT_TRUE(matches(uR"(^d'(?=\p{L}))", QStringLiteral("d'Ω")));
  EXPECT_FALSE(matches(uR"(^d'(?=\p{L}))", QStringLiteral("d'1")));
}

// Every place a lone surrogate can take in lines of every length up to two words of four units
// (the check reads four at a time), next to pairs that must stay.
TEST(EcmaSyntaxTest, LoneSurrogatesBecomeReplacementCharacters) {
  const QString pair = QString::fromUtf8("\xF0\x9F\x98\x80");  // U+1F600
  for (qsizetype length = 1; length <= 9; ++length) {
    for (qsizetype at = 0; at < length; ++at) {
      for (const char16_t lone : {u'\xd800', u'\xdbff', u'\xdc00', u'\xdfff'}) {
        QString text(length, u'a');
        text[at] = QChar(lone);
        QString expected(length, u'a');
        expected[at] = QChar::ReplacementCharacter;
        EXPECT_EQ(withValidUtf16(text), expected) << length << " " << at << " " << int(lone);
      }
    }
    const QString valid = QString(length, u'\x7ff') + pair + QString(length, u'\xe000');
    EXPECT_EQ(withValidUtf16(valid), valid) << length;
  }
}

// Caseless patterns search case-folded copies of their subjects: what the engine's own caseless
// matching would find, including the letters whose other case lies outside their block.
TEST(EcmaSyntaxTest, CaselessMatchingOfFoldedText) {
  EXPECT_TRUE(matches(u"^kiss$", QStringLiteral("\u212AI\u017FS")));  // KELVIN SIGN, LONG S
  EXPECT_TRUE(matches(u"^[a-z]+$", QStringLiteral("\u212A\u017F")));
  EXPECT_TRUE(matches(u"^в$", QStringLiteral("\u1C80")));
  EXPECT_TRUE(matches(uR"(^\d{2}T\d{2}$)", QStringLiteral("12t30")));
  // Both stay outside "\w", as for the engine: a word boundary still falls beside them.
  EXPECT_TRUE(matches(uR"(\bin\b)", QStringLiteral("\u212Ain")));
  EXPECT_TRUE(matches(uR"(\bin\b)", QStringLiteral("in\u017F")));
  EXPECT_FALSE(matches(uR"(^[^k]$)", QStringLiteral("\u212A")));
  // COMBINING YPOGEGRAMMENI folds to "ι" but stays a mark, outside "\p{L}".
  EXPECT_TRUE(matches(u"^ι$", QStringLiteral("\u0345")));
  EXPECT_FALSE(matches(uR"(^d'(?=\p{L}))", QStringLiteral("d'\u0345")));
}

TEST(EcmaSyntaxTest, FoldedCopiesFollowTheirText) {
  const EcmaRegex abc = ecmaRegex(u"^abc$");
  QString text = QStringLiteral("ABC");
  EXPECT_TRUE(abc.match(text).hasMatch());
  text[2] = u'D';  // the same buffer, changed in place
  EXPECT_FALSE(abc.match(text).hasMatch());
  text = QStringLiteral("xABCx");
  EXPECT_FALSE(abc.match(text).hasMatch());
  EXPECT_TRUE(abc.match(QStringView(text).sliced(1, 3)).hasMatch());
  const RegexMatch inner = ecmaRegex(u"b").match(QStringView(text).sliced(1, 3));
  EXPECT_EQ(inner.capturedView(), u"B");  // captures come from the text itself
}

}  // namespace
}  // namespace tickvale
