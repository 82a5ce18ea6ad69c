/*
 * Derives a complete theme from a palette: brightness, font and control colours. Fades mix only
 * the palettes and then derive the rest again, so the controls cannot drift away from the colours
 * they are based on. buildTickvaleTheme and lerp both end in TickvaleTheme::forPalette.
 */
#include "ui/theme/tickvale_theme.h"

namespace tickvale {
ControlLooks ControlLooks::forPalette(const TickvalePalette& palette) {
  // The exact opposite of isDark, with the same threshold.
  const bool lightBackground = TickvalePalette::relativeLuminance(palette.background) >= 0.5;
  QColor selection = palette.accent;
  // Scales the accent's own alpha, so an opaque accent gives 0.25.
  selection.setAlphaF(palette.accent.alphaF() * 0.25);
  // With the default radii, dialogs get 24 and menus 16. Tooltips invert the window, dark on a
  // light background and pale on a dark one, while message bars are dark in both.
  return {
      .primary = palette.accent,
      // Light themes carry deep accents and dark themes bright ones, as seeded colour schemes
      // do: white text on the first, the dark background's colour on the second.
      .onPrimary = palette.isDark() ? palette.background : QColor(Qt::white),
      .error = palette.danger,
      .surface = palette.background,
      .onSurface = palette.text,
      .dialogBackground = palette.card,
      .dialogRadius = palette.radiusLarge + 2,
      .menuBackground = palette.card,
      .menuRadius = palette.radiusSmall + 2,
      .menuElevation = 10,
      .borderColor = palette.hairline,
      .borderWidth = palette.borderWidth,
      .tooltipBackground = QColor::fromRgba(lightBackground ? 0xEE1E2130 : 0xF0E9ECF4),
      .tooltipText = lightBackground ? QColor(Qt::white) : QColor::fromRgba(0xFF15171F),
      .tooltipFontSize = 12,
      .tooltipPaddingX = 10,
      .tooltipPaddingY = 5,
      .tooltipDelay = 450,
      .messageBarBackground = palette.isDark() ? palette.cardMuted : QColor::fromRgba(0xFF1E2130),
      .messageBarText = palette.isDark() ? palette.text : QColor(Qt::white),
      .switchTrackOn = palette.accent,
      .progress = palette.accent,
      .cursor = palette.accent,
      .selection = selection};
}

TickvaleTheme TickvaleTheme::forPalette(const TickvalePalette& palette) {
  return {.brightness = palette.isDark() ? Brightness::dark : Brightness::light,
          .fontFamily = palette.fontFamilyName(),
          .controls = ControlLooks::forPalette(palette),
          .palette = palette};
}

TickvaleTheme TickvaleTheme::lerp(const TickvaleTheme& other, qreal t) const {
  // A theme without a palette starts from classic light; if the other has none, the starting
  // palette stays.
  return forPalette(TickvalePalette::of(*this).lerp(other.palette, t));
}

// The brightness only picks the palette; the theme's own is measured from the background and
// agrees for all six.
TickvaleTheme buildTickvaleTheme(AppVisualStyle style, Brightness brightness) {
  return TickvaleTheme::forPalette(TickvalePalette::forStyle(style, brightness));
}

}  // namespace tickvale
