#include "core/nlp/script_presence.h"

#include <gtest/gtest.h>

namespace tickvale {
namespace {

struct GateCase {
  const char* text;
  bool mayHold;
};

// The gate may let through a text without the keyword, never the reverse: each "false" below
// is a text that certainly holds none.
TEST(ScriptPresenceTest, KeywordsFollowedByWhiteSpace) {
  const Keywords leads{u"in ", u"через ", u"в "};
  const GateCase cases[] = {
      {"in 5 minutes", true}, {"call IN\u00a0\u2003 5", true},  // any white space, any run of it
      {"Через 2 часа", true}, {"встреча в 9", true},
      {"beginning 5", false},  // the letters, but no white space after them
      {"in", false},           // at the end of the text
      {"черезчур", false},    {"вв", false},
  };
  for (const GateCase& c : cases) {
    EXPECT_EQ(ScriptPresence(QString::fromUtf8(c.text)).mayHold(leads), c.mayHold) << c.text;
  }
}

TEST(ScriptPresenceTest, TwoLetterWordsAreLookedForWhole) {
  const Keywords weekdays{u"пн", u"вт"};
  EXPECT_TRUE(ScriptPresence(u"в ПН").mayHold(weekdays));
  EXPECT_TRUE(ScriptPresence(u"второй").mayHold(weekdays));
  EXPECT_FALSE(ScriptPresence(u"понедельник").mayHold(weekdays));
  // One letter gives nothing to look for.
  EXPECT_TRUE(ScriptPresence(u"x").mayHold(Keywords{u"в"}));
}

TEST(ScriptPresenceTest, LettersAreFoldedAsThePatternsFoldThem) {
  EXPECT_TRUE(ScriptPresence(u"\u212Aeep").mayHold(Keywords{u"keep"}));  // KELVIN SIGN
  EXPECT_TRUE(ScriptPresence(u"\u1C80торник").cyrillic());               // rounded ve
  EXPECT_TRUE(holdsCyrillic(u"x \u1C80"));
  EXPECT_FALSE(holdsCyrillic(u"caf\u00e9 \U0001F600"));
}

}  // namespace
}  // namespace tickvale
