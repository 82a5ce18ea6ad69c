/*
 * Builds the fixed palettes, picks one by style and brightness, and mixes two of them for a fade.
 * Each palette is a plain value with no shared state, written out by its own builder function
 * through the small colour, gradient and shadow helpers. forStyle selects a builder, lerp computes
 * the steps between two results, and relativeLuminance underlies every decision about whether a
 * colour counts as dark.
 */
#include "ui/theme/tickvale_palette.h"

#include <QtMath>

#include "ui/theme/tickvale_theme.h"

namespace tickvale {
namespace {

// Values are written 0xAARRGGBB. fromRgba keeps the alpha byte, which the QColor constructor
// taking a QRgb would ignore: 0x14000000 is black at 20 of 255, about 8 percent.
QColor argb(QRgb value) { return QColor::fromRgba(value); }

PaletteGradient vertical(QRgb from, QRgb to) { return {argb(from), argb(to), false}; }
PaletteGradient diagonal(QRgb from, QRgb to) { return {argb(from), argb(to), true}; }

// Fills BoxShadow by position, so the order here must follow the order of its members.
BoxShadow shadow(QRgb colour, qreal offsetX, qreal offsetY, qreal blur) {
  return {argb(colour), offsetX, offsetY, blur};
}

// Functions rather than constants: palettes may be built during static initialisation.
QString georgia() { return QStringLiteral("Georgia"); }
QString menlo() { return QStringLiteral("Menlo"); }

// Designated initialisers must follow the declaration order of the members, so reordering
// TickvalePalette means reordering every builder and lerp. The radii and border width are not
// named and keep the header's 22, 14 and 1.0. A fontFamily of nullopt means the system font.
TickvalePalette classicLight() {
  return {.background = argb(0xFFF5F6FC),
          .card = argb(0xFFFFFFFF),
          .cardMuted = argb(0xFFEEF1F9),
          .text = argb(0xFF1E212D),
          .textMuted = argb(0xFF82899C),
          .accent = argb(0xFF5568E8),
          .danger = argb(0xFFFF3B30),
          .success = argb(0xFF34C759),
          .warning = argb(0xFFFF9500),
          .hairline = argb(0x14000000),
          .hairlineFaint = argb(0x0A000000),
          .accentGradient = diagonal(0xFF4C6EF5, 0xFF705CF6),
          .backgroundGradient = vertical(0xFFF3F5FD, 0xFFF6F3FD),
          .fontFamily = std::nullopt,
          .style = AppVisualStyle::classic,
          .cardShadows = {shadow(0x081A2238, 0, 3, 12), shadow(0x041A2238, 0, 1, 3)},
          .raisedShadows = {shadow(0x141A2238, 0, 6, 24), shadow(0x061A2238, 0, 2, 6)}};
}

// Hairlines are translucent white here instead of black, since black would vanish on these
// surfaces. The card shadow is one layer at alpha 0x33, 20 percent, where the light palette's
// stronger layer has 0x08, 3 percent.
TickvalePalette classicDark() {
  return {.background = argb(0xFF121422),
          .card = argb(0xFF1B1E2E),
          .cardMuted = argb(0xFF24273C),
          .text = argb(0xFFF2F4FA),
          .textMuted = argb(0xFF8F96A9),
          .accent = argb(0xFF6B7BFF),
          .danger = argb(0xFFFF453A),
          .success = argb(0xFF30D158),
          .warning = argb(0xFFFF9F0A),
          .hairline = argb(0x1CFFFFFF),
          .hairlineFaint = argb(0x10FFFFFF),
          .accentGradient = diagonal(0xFF4A67F0, 0xFF795DE8),
          .backgroundGradient = vertical(0xFF101322, 0xFF161226),
          .fontFamily = std::nullopt,
          .style = AppVisualStyle::classic,
          .cardShadows = {shadow(0x33000000, 0, 4, 14)},
          .raisedShadows = {shadow(0x55000000, 0, 8, 28)}};
}

// Hairlines and shadows are translucent browns, so they take on some of whatever surface lies
// beneath them.
TickvalePalette editorialLight() {
  return {.background = argb(0xFFFAF5EC),
          .card = argb(0xFFFFFDF9),
          .cardMuted = argb(0xFFF3EADD),
          .text = argb(0xFF2A211B),
          .textMuted = argb(0xFF85725F),
          .accent = argb(0xFFC0532D),
          .danger = argb(0xFFC6393B),
          .success = argb(0xFF3B8A5A),
          .warning = argb(0xFFD97706),
          .hairline = argb(0x1F7A5C45),
          .hairlineFaint = argb(0x127A5C45),
          .accentGradient = diagonal(0xFFC0532D, 0xFFE39343),
          .backgroundGradient = vertical(0xFFFCF8F1, 0xFFF6EEE2),
          .fontFamily = georgia(),
          .style = AppVisualStyle::editorial,
          .cardShadows = {shadow(0x0F5A3A22, 0, 4, 14), shadow(0x065A3A22, 0, 1, 3)},
          .raisedShadows = {shadow(0x1A5A3A22, 0, 8, 26), shadow(0x085A3A22, 0, 2, 6)}};
}

// ControlLooks writes on the accent in this palette's background colour, so the accent has to stay
// bright enough to carry near-black text.
TickvalePalette editorialDark() {
  return {.background = argb(0xFF16120F),
          .card = argb(0xFF221C17),
          .cardMuted = argb(0xFF2C241E),
          .text = argb(0xFFF5EDE2),
          .textMuted = argb(0xFFA99683),
          .accent = argb(0xFFEC9058),
          .danger = argb(0xFFF07070),
          .success = argb(0xFF5CCB8A),
          .warning = argb(0xFFFBBF24),
          .hairline = argb(0x24E8C8A8),
          .hairlineFaint = argb(0x14E8C8A8),
          .accentGradient = diagonal(0xFFCB6136, 0xFFE9A04F),
          .backgroundGradient = vertical(0xFF17130F, 0xFF1D1511),
          .fontFamily = georgia(),
          .style = AppVisualStyle::editorial,
          .cardShadows = {shadow(0x40000000, 0, 4, 14)},
          .raisedShadows = {shadow(0x66000000, 0, 8, 28)}};
}

// Accent and success are the same green, so colour alone does not tell them apart in this style.
// The background gradient runs diagonally, unlike those of the other two styles.
TickvalePalette cyberMonoLight() {
  return {.background = argb(0xFFEFF4F6),
          .card = argb(0xFFFFFFFF),
          .cardMuted = argb(0xFFE8F0F2),
          .text = argb(0xFF0E1A24),
          .textMuted = argb(0xFF5E7183),
          .accent = argb(0xFF0B9C74),
          .danger = argb(0xFFDC2F45),
          .success = argb(0xFF0B9C74),
          .warning = argb(0xFFD97706),
          .hairline = argb(0x1C2B4A5E),
          .hairlineFaint = argb(0x102B4A5E),
          .accentGradient = diagonal(0xFF0BA37A, 0xFF0B8BD0),
          .backgroundGradient = diagonal(0xFFF0F5F8, 0xFFEAF5F1),
          .fontFamily = menlo(),
          .style = AppVisualStyle::cyberMono,
          .cardShadows = {shadow(0x0C0E2A3A, 0, 3, 12), shadow(0x060E2A3A, 0, 1, 3)},
          .raisedShadows = {shadow(0x160E2A3A, 0, 6, 24), shadow(0x080E2A3A, 0, 2, 6)}};
}

// The accent's RGB value 2DD4A2 is repeated in success, both hairlines and the halo, with the
// alpha changed where it is translucent. A new accent has to be carried to all of them.
TickvalePalette cyberMonoDark() {
  return {.background = argb(0xFF080D12),
          .card = argb(0xFF0F1820),
          .cardMuted = argb(0xFF15222C),
          .text = argb(0xFFE3EDF2),
          .textMuted = argb(0xFF7F95A6),
          .accent = argb(0xFF2DD4A2),
          .danger = argb(0xFFFF6B7D),
          .success = argb(0xFF2DD4A2),
          .warning = argb(0xFFFBBF24),
          .hairline = argb(0x262DD4A2),
          .hairlineFaint = argb(0x142DD4A2),
          .accentGradient = diagonal(0xFF10B98A, 0xFF0EA5E9),
          .backgroundGradient = diagonal(0xFF070C11, 0xFF07141A),
          .fontFamily = menlo(),
          .style = AppVisualStyle::cyberMono,
          .cardShadows = {shadow(0x4D000000, 0, 4, 14)},
          // The second layer is an accent halo around raised surfaces.
          .raisedShadows = {shadow(0x70000000, 0, 8, 28), shadow(0x142DD4A2, 0, 0, 18)}};
}

// Turns one sRGB channel from 0 to 1 into linear light, with a straight segment near black and a
// power curve above it: 0.5 becomes about 0.21.
qreal linearChannel(qreal channel) {
  return channel <= 0.03928 ? channel / 12.92 : qPow((channel + 0.055) / 1.055, 2.4);
}

// Does not clamp t, so values outside 0 to 1 overshoot the ends. From 14 to 22 at 0.25 the result
// is 16.
qreal lerpNumber(qreal a, qreal b, qreal t) { return a + (b - a) * t; }

// Mixes the stored channels directly, without linearising them or weighting them by alpha. Halfway
// from the light classic hairline (black, alpha 20) to the dark one (white, alpha 28) lies a
// middle grey at alpha 24.
QColor lerpColour(const QColor& a, const QColor& b, qreal t) {
  return QColor::fromRgbF(lerpNumber(a.redF(), b.redF(), t), lerpNumber(a.greenF(), b.greenF(), t),
                          lerpNumber(a.blueF(), b.blueF(), t),
                          lerpNumber(a.alphaF(), b.alphaF(), t));
}

// Wraps each layer as a value QML can read, keeping the order of the list.
QVariantList toVariantList(const QList<BoxShadow>& shadows) {
  QVariantList list;
  for (const BoxShadow& layer : shadows) list.append(QVariant::fromValue(layer));
  return list;
}

}  // namespace

// The switch has no default, so a compiler can warn when a style is added without a case. Classic
// leaves the switch and shares the final return, which also catches a value outside the enum.
TickvalePalette TickvalePalette::forStyle(AppVisualStyle style, Brightness brightness) {
  const bool dark = brightness == Brightness::dark;
  switch (style) {
    case AppVisualStyle::editorial:
      return dark ? editorialDark() : editorialLight();
    case AppVisualStyle::cyberMono:
      return dark ? cyberMonoDark() : cyberMonoLight();
    case AppVisualStyle::classic:
      break;
  }
  return dark ? classicDark() : classicLight();
}

TickvalePalette TickvalePalette::of(const TickvaleTheme& theme) {
  return theme.palette.value_or(classicLight());
}

// The weights sum to 1, giving 0 for black and 1 for white. Green counts most: pure blue reaches
// only 0.07 and is dark. Alpha is ignored.
qreal TickvalePalette::relativeLuminance(const QColor& colour) {
  return 0.2126 * linearChannel(colour.redF()) + 0.7152 * linearChannel(colour.greenF()) +
         0.0722 * linearChannel(colour.blueF());
}

// Measured from the background rather than stored, so a palette in mid-fade has an answer too.
// From classic light to classic dark it flips near t = 0.26, well before font and style switch at
// 0.5.
bool TickvalePalette::isDark() const { return relativeLuminance(background) < 0.5; }

TickvalePalette TickvalePalette::lerp(const std::optional<TickvalePalette>& other, qreal t) const {
  if (!other) return *this;
  const bool secondHalf = t >= 0.5;
  // Shadow lists may differ in length, two card layers in classic light against one in classic
  // dark, so layers have no fixed partner to mix with. As gradients and shadows come from the
  // other palette, even t = 0 need not equal this one.
  return {.background = lerpColour(background, other->background, t),
          .card = lerpColour(card, other->card, t),
          .cardMuted = lerpColour(cardMuted, other->cardMuted, t),
          .text = lerpColour(text, other->text, t),
          .textMuted = lerpColour(textMuted, other->textMuted, t),
          .accent = lerpColour(accent, other->accent, t),
          .danger = lerpColour(danger, other->danger, t),
          .success = lerpColour(success, other->success, t),
          .warning = lerpColour(warning, other->warning, t),
          .hairline = lerpColour(hairline, other->hairline, t),
          .hairlineFaint = lerpColour(hairlineFaint, other->hairlineFaint, t),
          .accentGradient = other->accentGradient,
          .backgroundGradient = other->backgroundGradient,
          .radiusLarge = lerpNumber(radiusLarge, other->radiusLarge, t),
          .radiusSmall = lerpNumber(radiusSmall, other->radiusSmall, t),
          .borderWidth = lerpNumber(borderWidth, other->borderWidth, t),
          .fontFamily = secondHalf ? other->fontFamily : fontFamily,
          .style = secondHalf ? other->style : style,
          .cardShadows = other->cardShadows,
          .raisedShadows = other->raisedShadows};
}

// Builds a new list on each read, so changing the result does not touch the palette.
QVariantList TickvalePalette::cardShadowList() const { return toVariantList(cardShadows); }

QVariantList TickvalePalette::raisedShadowList() const { return toVariantList(raisedShadows); }

}  // namespace tickvale
