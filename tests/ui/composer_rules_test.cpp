/*
 * Checks the composer's text rules, its localised lines, and the arithmetic behind the chip flow,
 * the list's fade and scrolling, and the sync button. None of these needs a window or a store:
 * each test passes plain values to a function or small object and compares the result, so the
 * expected numbers can be worked out by hand. The current time is passed in as well, which keeps
 * the results independent of the real clock.
 */
#include <QDateTime>

#include <gtest/gtest.h>

#include "ui/composer/centred_flow.h"
#include "ui/composer/composer_rules.h"
#include "ui/composer/composer_texts.h"
#include "ui/home/list_fade.h"
#include "ui/home/list_scroller.h"
#include "ui/home/sync_button_look.h"

namespace tickvale::testing {
namespace {

TEST(ComposerRulesTest, TwoHyphensBecomeADashAndTheCaretStaysAfterWhatItFollowed) {
  struct Case {
    QString text;
    int caret;
    EditedText expected;
  };
  // A caret behind a replaced pair moves back by one for each such pair: 6 in "a--b c" becomes 5,
  // and 4 in "----" becomes 2. Pairs are taken from the left, so of three hyphens the last one
  // stays.
  const Case cases[] = {
      {"a--b", 3, {"a—b", 2}},      // typed the second hyphen: the caret is after the dash
      {"a--b", 2, {"a—b", 2}},      // between the hyphens: after the dash as well
      {"a--b c", 6, {"a—b c", 5}},  // far after the dash
      {"a--b", 1, {"a—b", 1}},      // before the dash: where it was
      {"a--b", 0, {"a—b", 3}},      // at the start: the end
      {"a--b", 9, {"a—b", 3}},      // outside the text: the end
      {"a---b", 4, {"a—-b", 3}},    // three hyphens: one pair is replaced
      {"----", 4, {"——", 2}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(replaceDashes(c.text, c.caret), c.expected) << c.text.toStdString() << " " << c.caret;
  }
}

TEST(ComposerRulesTest, PresetsFollowATitleOrStartTheLine) {
  // An empty or blank line becomes the preset with a space after it, ready for a title. After a
  // title the preset goes to the end without that space, and the one already behind "Bob" is not
  // doubled.
  EXPECT_EQ(withPreset("", "in 1 hour"), "in 1 hour ");
  EXPECT_EQ(withPreset("   ", "in 1 hour"), "in 1 hour ");
  EXPECT_EQ(withPreset("call Bob ", "in 1 hour"), "call Bob in 1 hour");
}

TEST(ComposerRulesTest, SamplePromptsLoseGuillemetsOnly) {
  EXPECT_EQ(samplePromptText("«завтра в 9 позвонить маме»"), "завтра в 9 позвонить маме");
  // The spaces inside the French marks stay; only the marks themselves are removed, and the
  // English quotes below are left alone.
  EXPECT_EQ(samplePromptText("« rapport vendredi soir »"), " rapport vendredi soir ");
  EXPECT_EQ(samplePromptText("“call mom tomorrow at 9”"), "“call mom tomorrow at 9”");
}

TEST(ComposerTextsTest, FourteenPresetsInEveryLanguageThatTheLabelsNameTheMinutes) {
  for (const AppLang lang : kAppLangs) {
    EXPECT_EQ(ComposerTexts::of(lang).presets().size(), 14);
  }
  // Index 11 is the twelfth preset; it guards the order as well as the wording.
  EXPECT_EQ(ComposerTexts::of(AppLang::ru).presets().at(11), "в понедельник в 10:00");
  EXPECT_EQ(ComposerTexts::of(AppLang::en).createWithoutTime(20), "Create · In 20 min");
  EXPECT_EQ(ComposerTexts::of(AppLang::fr).createWithoutTime(5), "Créer · Dans 5 min");
  EXPECT_EQ(ComposerTexts::of(AppLang::ru).noTimeLine(15),
            "⏱ Время не указано — нажми Enter/Создать для напоминания через 15 мин или выбери "
            "«Своё время»");
}

TEST(CentredFlowTest, RowsWrapAtTheWidthAndAreCentred) {
  const std::vector<QSizeF> sizes{{40, 20}, {40, 20}, {40, 30}, {100, 20}};
  const std::vector<QRectF> rects = CentredFlow::arrange(sizes, 100, 10);
  ASSERT_EQ(rects.size(), 4u);
  // First row: two chips, 90 wide, centred in 100.
  EXPECT_EQ(rects[0], QRectF(5, 0, 40, 20));
  // The row starts at (100 - 90) / 2 = 5, so the second chip begins at 5 + 40 + 10 = 55. The third
  // would need 140 in all and wraps. It begins at 20 + 10 = 30, and the last at 30 + 30 + 10 = 70.
  EXPECT_EQ(rects[1], QRectF(55, 0, 40, 20));
  // Second row: the third alone (the fourth does not fit beside it), under the first row.
  EXPECT_EQ(rects[2], QRectF(30, 30, 40, 30));
  // A chip as wide as the flow fills a row of its own.
  EXPECT_EQ(rects[3], QRectF(0, 70, 100, 20));
  // Centring 150 in 100 would begin at -25; the start is held at 0.
  EXPECT_EQ(CentredFlow::arrange({{150, 20}}, 100, 8).front(), QRectF(0, 0, 150, 20))
      << "too wide: left-aligned rather than cut off on both sides";
}

TEST(ListFadeTest, FadesInAtTheTopAndOutAboveTheChrome) {
  ListFade fade;
  fade.setListHeight(800);
  fade.setChromeHeight(72 + 60 + 40);
  // Positions are fractions of the list's height. The fade in takes the first 8 pixels; the fade
  // out runs from 800 - 172 - 140 = 488, or 0.61, to 792, or 0.99.
  EXPECT_DOUBLE_EQ(fade.fadeInEnd(), 8.0 / 800);
  EXPECT_DOUBLE_EQ(fade.fadeOutStart(), (800 - 172 - 140) / 800.0);
  EXPECT_DOUBLE_EQ(fade.fadeOutEnd(), 792.0 / 800);
  EXPECT_DOUBLE_EQ(fade.opacityAt(0), 0);
  EXPECT_DOUBLE_EQ(fade.opacityAt(4.0 / 800), 0.5);
  EXPECT_DOUBLE_EQ(fade.opacityAt(0.5), 1);
  const qreal span = fade.fadeOutEnd() - fade.fadeOutStart();
  // At a stop the opacity is the remaining share to the power 1.6. The stops around 0.35 are 0.3
  // and 0.4, so halfway between them it is the mean of the two.
  EXPECT_NEAR(fade.opacityAt(fade.fadeOutStart() + span * 0.3), std::pow(0.7, 1.6), 1e-9);
  EXPECT_NEAR(fade.opacityAt(fade.fadeOutStart() + span * 0.35),
              (std::pow(0.7, 1.6) + std::pow(0.6, 1.6)) / 2, 1e-9)
      << "linear between the stops";
  EXPECT_DOUBLE_EQ(fade.opacityAt(0.995), 0);

  // 200 - 172 - 140 is -112, which is raised to the end of the fade in so that the two fades never
  // cross.
  fade.setListHeight(200);
  EXPECT_DOUBLE_EQ(fade.fadeOutStart(), fade.fadeInEnd()) << "a short list fades from the top";
}

TEST(ListScrollerTest, RevealPutsTheCardAFifthDownAndMinimalMovesOnlyWhatIsNeeded) {
  const ScrollGeometry base{.cardTop = 900,
                            .cardHeight = 80,
                            .offset = 100,
                            .viewportHeight = 600,
                            .minOffset = -8,
                            .maxOffset = 3000};
  // cardTop is relative to the viewport, so the card lies at 1000 in the content. A fifth of 600
  // is 120, which gives 880.
  EXPECT_DOUBLE_EQ(revealOffset(base), 100 + 900 - 120);
  ScrollGeometry nearEnd = base;
  nearEnd.maxOffset = 500;
  EXPECT_DOUBLE_EQ(revealOffset(nearEnd), 500) << "clamped to the extent";

  const qreal cover = 72 + 60 + 40;  // band ends at 600 - 172 - 16 = 412
  ScrollGeometry shown = base;
  shown.cardTop = 200;
  EXPECT_DOUBLE_EQ(minimalOffset(shown, cover), 100) << "already shown: nothing moves";
  ScrollGeometry below = base;
  below.cardTop = 400;
  // The card's bottom is at 400 + 80 = 480, 68 past the band's end at 412, so the list moves from
  // 100 to 168 and no further.
  EXPECT_DOUBLE_EQ(minimalOffset(below, cover), 100 + 480 - 412);
  ScrollGeometry above = base;
  above.cardTop = -50;
  // A card cut off at the top is brought back with 12 to spare above it: 100 - 50 - 12 = 38.
  EXPECT_DOUBLE_EQ(minimalOffset(above, cover), 100 - 50 - 12);
}

TEST(SyncButtonLookTest, IconColourAndTooltipFollowThePhase) {
  // The two times differ so that the tooltip shows which one was used: the last sync at 09:41 if
  // it is known, otherwise the current 10:05. An error without a message reads as offline.
  const QDateTime now(QDate(2026, 12, 16), QTime(10, 5));
  const QDateTime lastSync(QDate(2026, 12, 16), QTime(9, 41));
  struct Case {
    SyncSnapshot snapshot;
    AppLang lang;
    SyncButtonLook expected;
  };
  const Case cases[] = {
      {{}, AppLang::fr, {LineIcon::Glyph::CloudOff, "textMuted", "Synchro désactivée", false}},
      {{.phase = SyncPhase::syncing},
       AppLang::ru,
       {LineIcon::Glyph::SyncArrows, "accent", "Синхронизация…", true}},
      {{.phase = SyncPhase::synced, .lastSyncAt = lastSync},
       AppLang::en,
       {LineIcon::Glyph::CloudCheck, "success", "Synced at 09:41", false}},
      {{.phase = SyncPhase::synced},
       AppLang::en,
       {LineIcon::Glyph::CloudCheck, "success", "Synced at 10:05", false}},
      {{.phase = SyncPhase::error, .error = QStringLiteral("HTTP 500: down")},
       AppLang::en,
       {LineIcon::Glyph::CloudOff, "danger", "Sync error: HTTP 500: down", false}},
      {{.phase = SyncPhase::error},
       AppLang::en,
       {LineIcon::Glyph::CloudOff, "danger", "Sync error: offline", false}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SyncButtonLook::of(c.snapshot, c.lang, now), c.expected)
        << c.expected.toolTip.toStdString();
  }
}

}  // namespace
}  // namespace tickvale::testing
