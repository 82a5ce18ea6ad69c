#pragma once

#include <QtQml/qqmlregistration.h>
#include <QColor>
#include <QList>
#include <QString>
#include <QVariantList>

#include <optional>

#include "core/models/settings_enums.h"

namespace tickvale {

enum class Brightness { light, dark };

// One shadow or glow layer under a rounded box: colour, offset and blur radius, no spread.
struct BoxShadow {
  Q_GADGET
  QML_VALUE_TYPE(boxShadow)
  Q_PROPERTY(QColor color MEMBER color)
  Q_PROPERTY(qreal offsetX MEMBER offsetX)
  Q_PROPERTY(qreal offsetY MEMBER offsetY)
  Q_PROPERTY(qreal blur MEMBER blur)

 public:
  QColor color;
  qreal offsetX = 0;
  qreal offsetY = 0;
  qreal blur = 0;

  bool operator==(const BoxShadow&) const = default;
};

// A two-colour linear gradient, either top to bottom or top-left to bottom-right.
struct PaletteGradient {
  Q_GADGET
  QML_VALUE_TYPE(paletteGradient)
  Q_PROPERTY(QColor from MEMBER from)
  Q_PROPERTY(QColor to MEMBER to)
  Q_PROPERTY(bool diagonal MEMBER diagonal)

 public:
  QColor from;
  QColor to;
  bool diagonal = false;

  bool operator==(const PaletteGradient&) const = default;
};

struct TickvaleTheme;

// Colours, fonts, radii and shadows of one visual style at one brightness. Six fixed palettes
// exist; the window shows one of them, or one between two while the theme fades.
struct TickvalePalette {
  Q_GADGET
  QML_VALUE_TYPE(tickvalePalette)
  Q_PROPERTY(QColor background MEMBER background)
  Q_PROPERTY(QColor card MEMBER card)
  Q_PROPERTY(QColor cardMuted MEMBER cardMuted)
  Q_PROPERTY(QColor text MEMBER text)
  Q_PROPERTY(QColor textMuted MEMBER textMuted)
  Q_PROPERTY(QColor accent MEMBER accent)
  Q_PROPERTY(QColor danger MEMBER danger)
  Q_PROPERTY(QColor success MEMBER success)
  Q_PROPERTY(QColor warning MEMBER warning)
  Q_PROPERTY(QColor hairline MEMBER hairline)
  Q_PROPERTY(QColor hairlineFaint MEMBER hairlineFaint)
  Q_PROPERTY(tickvale::PaletteGradient accentGradient MEMBER accentGradient)
  Q_PROPERTY(tickvale::PaletteGradient backgroundGradient MEMBER backgroundGradient)
  Q_PROPERTY(qreal radiusLarge MEMBER radiusLarge)
  Q_PROPERTY(qreal radiusSmall MEMBER radiusSmall)
  Q_PROPERTY(qreal borderWidth MEMBER borderWidth)
  // Empty for the system font.
  Q_PROPERTY(QString fontFamily READ fontFamilyName)
  Q_PROPERTY(QString style READ styleName)
  Q_PROPERTY(bool isDark READ isDark)
  // Lists of boxShadow values, for the shadow painter.
  Q_PROPERTY(QVariantList cardShadows READ cardShadowList)
  Q_PROPERTY(QVariantList raisedShadows READ raisedShadowList)

 public:
  QColor background;
  QColor card;
  QColor cardMuted;
  QColor text;
  QColor textMuted;
  QColor accent;
  QColor danger;
  QColor success;
  QColor warning;
  QColor hairline;
  QColor hairlineFaint;
  PaletteGradient accentGradient;
  PaletteGradient backgroundGradient;
  qreal radiusLarge = 22;
  qreal radiusSmall = 14;
  qreal borderWidth = 1.0;
  std::optional<QString> fontFamily;
  AppVisualStyle style = AppVisualStyle::classic;
  QList<BoxShadow> cardShadows;
  QList<BoxShadow> raisedShadows;

  static TickvalePalette forStyle(AppVisualStyle style, Brightness brightness);
  // The palette attached to a theme; classic light when the theme carries none.
  static TickvalePalette of(const TickvaleTheme& theme);
  static qreal relativeLuminance(const QColor& colour);

  bool isDark() const;
  // Between this palette (t = 0) and the other (t = 1): colours and numbers interpolate; font
  // and style switch at 0.5; gradients and shadows are the other's at once. Without another
  // palette this one is returned unchanged.
  TickvalePalette lerp(const std::optional<TickvalePalette>& other, qreal t) const;

  QString fontFamilyName() const { return fontFamily.value_or(QString()); }
  QString styleName() const { return toString(style); }
  QVariantList cardShadowList() const;
  QVariantList raisedShadowList() const;

  bool operator==(const TickvalePalette&) const = default;
};

}  // namespace tickvale
