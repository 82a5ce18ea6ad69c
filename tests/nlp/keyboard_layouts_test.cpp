#include "core/nlp/keyboard_layouts.h"

#include <gtest/gtest.h>

#include "nlp_test_support.h"

namespace tickvale {
namespace {

using testing::local;

TEST(KeyboardLayoutsTest, RetypesKeyForKey) {
  struct Case {
    const char* typed;
    KeyboardLayout typedOn;
    KeyboardLayout meant;
    const char* retyped;
  };
  using enum KeyboardLayout;
  const Case cases[] = {
      {"pfdnhf d 9 gjpdjybnm vfvt", qwerty, jcuken, "завтра в 9 позвонить маме"},
      {"Cj,hfybt gjckt j,tlf", qwerty, jcuken, "Собрание после обеда"},
      {"сфдд ищи ещьщккщц фе 5зь", jcuken, qwerty, "call bob tomorrow at 5pm"},
      {"call bob", qwerty, jcuken, "сфдд ищи"},
      {"pfdnhf d 9 gjpdjybn, vfvt", azerty, jcuken, "завтра в 9 позвонить маме"},
      {"вужйшт 0 (р йззуд жйжйт", jcuken, azerty, "demain à 9h appel maman"},
      {"к2гтшщт дгтвш !)р№)", jcuken, azerty, "réunion lundi 10h30"},
      // The separator people type in the other layout's place becomes the right one; one
      // already right between digits stays.
      {"regbnm [kt, d 7^30", qwerty, jcuken, "купить хлеб в 7:30"},
      {"d 9:30 b 25.12", qwerty, jcuken, "в 9:30 и 25.12"},
      {"в 9Ж30", jcuken, qwerty, "d 9:30"},
      // Digits on AZERTY need Shift or the keypad: they were meant as digits.
      {"d 9", azerty, jcuken, "в 9"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    EXPECT_EQ(retyped(QString::fromUtf8(c.typed), c.typedOn, c.meant),
              QString::fromUtf8(c.retyped));
  }
}

TEST(KeyboardLayoutsTest, OffersTheRetypedLineOnlyWhenItReadsAsAReminder) {
  const QDateTime now = local("2026-12-16T10:00:00");
  struct Case {
    const char* typed;
    AppLang lang;
    const char* offered;  // none: nothing is offered
  };
  const Case cases[] = {
      {"pfdnhf d 9 gjpdjybnm vfvt", AppLang::ru, "завтра в 9 позвонить маме"},
      {"pfdnhf d 9 gjpdjybnm vfvt", AppLang::en, "завтра в 9 позвонить маме"},
      {"сфдд ищи ещьщккщц", AppLang::en, "call bob tomorrow"},
      {"сфдд ищи ещьщккщц", AppLang::ru, "call bob tomorrow"},
      {"вужйшт 0 (р йззуд жйжйт", AppLang::fr, "demain à 9h appel maman"},
      {"pfdnhf d 9 gjpdjybn, vfvt", AppLang::fr, "завтра в 9 позвонить маме"},
      // Read as typed: nothing to offer.
      {"call bob tomorrow", AppLang::en, nullptr},
      {"позвонить маме завтра", AppLang::ru, nullptr},
      {"demain à 9h appeler maman", AppLang::fr, nullptr},
      // Retyped, still no date or time.
      {"ghbdtn vbh", AppLang::ru, nullptr},
      {"hello world", AppLang::en, nullptr},
      {"руддщ", AppLang::en, nullptr},
      // Both scripts: no guess which part was mistyped.
      {"pfdnhf в 9", AppLang::ru, nullptr},
      {"", AppLang::en, nullptr},
      {"12345", AppLang::en, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    const std::optional<QString> offered =
        retypedReminderLine(QString::fromUtf8(c.typed), 9, c.lang, now);
    if (c.offered == nullptr) {
      EXPECT_FALSE(offered.has_value()) << offered.value_or(QString()).toStdString();
    } else {
      EXPECT_EQ(offered, QString::fromUtf8(c.offered));
    }
  }
}

}  // namespace
}  // namespace tickvale
