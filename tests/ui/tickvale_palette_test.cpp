/*
 * Pins down the look of each style and brightness, from the raw palette through the theme built on
 * it to the fonts its names lead to. The palette tests compare against a table of expected values,
 * then cover the fallback for a theme without a palette and the blending between two palettes. The
 * later tests check the control colours derived from a palette and the installing of the faces
 * that stand in for its font names.
 */
#include <gtest/gtest.h>

#include <QFontInfo>

#include "ui/theme/bundled_fonts.h"
#include "ui/theme/tickvale_palette.h"
#include "ui/theme/tickvale_theme.h"

namespace tickvale::testing {
namespace {

// One row of expected values. Colours are written 0xAARRGGBB with the alpha first, so a hairline
// of 0x14000000 is black at alpha 20 of 255, not an opaque colour.
struct PaletteCase {
  AppVisualStyle style;
  Brightness brightness;
  QRgb background;
  QRgb accent;
  QRgb hairline;
  QRgb accentGradientTo;
  bool diagonalBackground;
  const char* font;
  int raisedShadows;
};

const PaletteCase kPalettes[] = {
    {AppVisualStyle::classic, Brightness::light, 0xFFF5F6FC, 0xFF5568E8, 0x14000000, 0xFF705CF6,
     false, "", 2},
    {AppVisualStyle::classic, Brightness::dark, 0xFF121422, 0xFF6B7BFF, 0x1CFFFFFF, 0xFF795DE8,
     false, "", 1},
    {AppVisualStyle::editorial, Brightness::light, 0xFFFAF5EC, 0xFFC0532D, 0x1F7A5C45, 0xFFE39343,
     false, "Georgia", 2},
    {AppVisualStyle::editorial, Brightness::dark, 0xFF16120F, 0xFFEC9058, 0x24E8C8A8, 0xFFE9A04F,
     false, "Georgia", 1},
    {AppVisualStyle::cyberMono, Brightness::light, 0xFFEFF4F6, 0xFF0B9C74, 0x1C2B4A5E, 0xFF0B8BD0,
     true, "Menlo", 2},
    {AppVisualStyle::cyberMono, Brightness::dark, 0xFF080D12, 0xFF2DD4A2, 0x262DD4A2, 0xFF0EA5E9,
     true, "Menlo", 2},
};

TEST(TickvalePaletteTest, SixPalettesAsTabled) {
  for (const PaletteCase& c : kPalettes) {
    const TickvalePalette palette = TickvalePalette::forStyle(c.style, c.brightness);
    // The rows share the same expectations, so without this trace a failure would not tell which
    // palette it came from.
    SCOPED_TRACE(toString(c.style).toStdString() +
                 (c.brightness == Brightness::dark ? " dark" : " light"));
    EXPECT_EQ(palette.background.rgba(), c.background);
    EXPECT_EQ(palette.accent.rgba(), c.accent);
    EXPECT_EQ(palette.hairline.rgba(), c.hairline);
    EXPECT_EQ(palette.accentGradient.to.rgba(), c.accentGradientTo);
    EXPECT_TRUE(palette.accentGradient.diagonal);
    EXPECT_EQ(palette.backgroundGradient.diagonal, c.diagonalBackground);
    EXPECT_EQ(palette.fontFamilyName(), QString::fromLatin1(c.font));
    EXPECT_EQ(palette.style, c.style);
    EXPECT_EQ(palette.raisedShadows.size(), c.raisedShadows);
    EXPECT_EQ(palette.isDark(), c.brightness == Brightness::dark);
    EXPECT_EQ(palette.radiusLarge, 22);
    EXPECT_EQ(palette.radiusSmall, 14);
    EXPECT_EQ(palette.borderWidth, 1.0);
  }
}

TEST(TickvalePaletteTest, CyberMonoDarkRaisesWithAnAccentHalo) {
  const TickvalePalette palette =
      TickvalePalette::forStyle(AppVisualStyle::cyberMono, Brightness::dark);
  // Fatal on purpose: the next check indexes the second shadow, which must exist.
  ASSERT_EQ(palette.raisedShadows.size(), 2);
  // The halo is this palette's accent, 0xFF2DD4A2 in the table, with its alpha lowered from 0xFF
  // to 0x14.
  EXPECT_EQ(palette.raisedShadows[1], (BoxShadow{QColor::fromRgba(0x142DD4A2), 0, 0, 18}));
  EXPECT_EQ(palette.cardShadows, (QList<BoxShadow>{{QColor::fromRgba(0x4D000000), 0, 4, 14}}));
}

TEST(TickvalePaletteTest, ThemeWithoutThePaletteGivesClassicLight) {
  // Editorial dark differs from the fallback in both style and brightness, so the last check
  // cannot pass by still seeing the original palette.
  TickvaleTheme bare = buildTickvaleTheme(AppVisualStyle::editorial, Brightness::dark);
  EXPECT_EQ(TickvalePalette::of(bare).style, AppVisualStyle::editorial);
  bare.palette.reset();
  EXPECT_EQ(TickvalePalette::of(bare),
            TickvalePalette::forStyle(AppVisualStyle::classic, Brightness::light));
}

TEST(TickvalePaletteTest, LerpSwitchesFontAtHalfwayAndGradientsAndShadowsAtOnce) {
  const TickvalePalette classic =
      TickvalePalette::forStyle(AppVisualStyle::classic, Brightness::light);
  const TickvalePalette mono =
      TickvalePalette::forStyle(AppVisualStyle::cyberMono, Brightness::dark);
  // At 0 the colours are still those of the start, yet gradients and shadows are already the
  // target's: they are taken over whole instead of being blended.
  const TickvalePalette start = classic.lerp(mono, 0);
  EXPECT_EQ(start.background, classic.background);
  EXPECT_EQ(start.backgroundGradient, mono.backgroundGradient);
  EXPECT_EQ(start.accentGradient, mono.accentGradient);
  EXPECT_EQ(start.cardShadows, mono.cardShadows);
  EXPECT_EQ(start.raisedShadows, mono.raisedShadows);

  // 0.49 and 0.5 stand on either side of the switch, and 0.5 itself already belongs to the target.
  // The style changes together with the font, so the two never disagree at these points.
  const TickvalePalette before = classic.lerp(mono, 0.49);
  EXPECT_EQ(before.fontFamily, std::nullopt);
  EXPECT_EQ(before.style, AppVisualStyle::classic);
  const TickvalePalette after = classic.lerp(mono, 0.5);
  EXPECT_EQ(after.fontFamily, QStringLiteral("Menlo"));
  EXPECT_EQ(after.style, AppVisualStyle::cyberMono);

  // Colours interpolate channel by channel, alpha included.
  const QColor hairline = after.hairline;
  // Halfway between alpha 0x14 (20) and 0x26 (38) is 29 of 255, about 0.114.
  EXPECT_NEAR(hairline.alphaF(), (classic.hairline.alphaF() + mono.hairline.alphaF()) / 2, 1e-3);
  // The reds are 0xF5 (245) and 0x08 (8), whose middle is 126.5. Rounding that to a whole 8-bit
  // step would miss by about 0.002, more than the tolerance, so the blend has to keep finer
  // channels.
  EXPECT_NEAR(after.background.redF(), (classic.background.redF() + mono.background.redF()) / 2,
              1e-3);
  EXPECT_EQ(classic.lerp(mono, 1).background, mono.background);
  // With no target the palette comes back unchanged, even at 0.7, which is past the point where
  // the font would switch.
  EXPECT_EQ(classic.lerp(std::nullopt, 0.7), classic);
}

TEST(ControlLooksTest, TooltipAndMessageBarFollowTheBackgroundsBrightness) {
  const ControlLooks light =
      buildTickvaleTheme(AppVisualStyle::editorial, Brightness::light).controls;
  // Tooltips contrast with the window: dark with white text on a light background, pale with dark
  // text on a dark one.
  EXPECT_EQ(light.tooltipBackground.rgba(), 0xEE1E2130);
  EXPECT_EQ(light.tooltipText, QColor(Qt::white));
  EXPECT_EQ(light.messageBarBackground.rgba(), 0xFF1E2130);

  // The whole theme is kept here, not just its controls, because the expected values below come
  // from its palette.
  const TickvaleTheme darkTheme = buildTickvaleTheme(AppVisualStyle::editorial, Brightness::dark);
  const ControlLooks& dark = darkTheme.controls;
  EXPECT_EQ(dark.tooltipBackground.rgba(), 0xF0E9ECF4);
  EXPECT_EQ(dark.tooltipText.rgba(), 0xFF15171F);
  EXPECT_EQ(dark.messageBarBackground, darkTheme.palette->cardMuted);

  EXPECT_EQ(dark.dialogRadius, 24);
  EXPECT_EQ(dark.menuRadius, 16);
  EXPECT_EQ(dark.tooltipDelay, 450);
  EXPECT_NEAR(dark.selection.alphaF(), 0.25, 1e-3);
  // rgb() leaves the alpha out, so this compares the colour alone; the opacity of a quarter is
  // checked just above.
  EXPECT_EQ(dark.selection.rgb(), darkTheme.palette->accent.rgb());
}

TEST(BundledFontsTest, PaletteFontNamesResolveToTheBundledStandIns) {
  // Fatal because the family checks below mean nothing unless both faces are installed.
  ASSERT_TRUE(BundledFonts::installFor(QStringLiteral("Georgia")));
  ASSERT_TRUE(BundledFonts::installFor(QStringLiteral("Menlo")));
  EXPECT_TRUE(BundledFonts::installFor(QStringLiteral("Helvetica")));  // not ours: nothing to do
  const QFontInfo georgia(QFont(QStringLiteral("Georgia")));
  const QFontInfo menlo(QFont(QStringLiteral("Menlo")));
  EXPECT_EQ(georgia.family(), BundledFonts::kSerifStandIn);
  EXPECT_EQ(menlo.family(), BundledFonts::kMonospaceStandIn);
  EXPECT_TRUE(menlo.fixedPitch());
}

}  // namespace
}  // namespace tickvale::testing
