#pragma once

#include <QtQml/qqmlregistration.h>
#include <QColor>
#include <QString>

#include <optional>

#include "ui/theme/tickvale_palette.h"

namespace tickvale {

// How the window's controls look under one palette: the rules that turn palette colours into
// dialogs, menus, tooltips, message bars, switches, progress and text selection.
struct ControlLooks {
  Q_GADGET
  QML_VALUE_TYPE(controlLooks)
  Q_PROPERTY(QColor primary MEMBER primary)
  Q_PROPERTY(QColor onPrimary MEMBER onPrimary)
  Q_PROPERTY(QColor error MEMBER error)
  Q_PROPERTY(QColor surface MEMBER surface)
  Q_PROPERTY(QColor onSurface MEMBER onSurface)
  Q_PROPERTY(QColor dialogBackground MEMBER dialogBackground)
  Q_PROPERTY(qreal dialogRadius MEMBER dialogRadius)
  Q_PROPERTY(QColor menuBackground MEMBER menuBackground)
  Q_PROPERTY(qreal menuRadius MEMBER menuRadius)
  Q_PROPERTY(qreal menuElevation MEMBER menuElevation)
  Q_PROPERTY(QColor borderColor MEMBER borderColor)
  Q_PROPERTY(qreal borderWidth MEMBER borderWidth)
  Q_PROPERTY(QColor tooltipBackground MEMBER tooltipBackground)
  Q_PROPERTY(QColor tooltipText MEMBER tooltipText)
  Q_PROPERTY(qreal tooltipFontSize MEMBER tooltipFontSize)
  Q_PROPERTY(qreal tooltipPaddingX MEMBER tooltipPaddingX)
  Q_PROPERTY(qreal tooltipPaddingY MEMBER tooltipPaddingY)
  Q_PROPERTY(int tooltipDelay MEMBER tooltipDelay)
  Q_PROPERTY(QColor messageBarBackground MEMBER messageBarBackground)
  Q_PROPERTY(QColor messageBarText MEMBER messageBarText)
  Q_PROPERTY(QColor switchTrackOn MEMBER switchTrackOn)
  Q_PROPERTY(QColor progress MEMBER progress)
  Q_PROPERTY(QColor cursor MEMBER cursor)
  Q_PROPERTY(QColor selection MEMBER selection)

 public:
  // The colour scheme: primary from the accent, error from danger, surface from background.
  QColor primary;
  QColor onPrimary;
  QColor error;
  QColor surface;
  QColor onSurface;
  QColor dialogBackground;
  qreal dialogRadius = 0;
  QColor menuBackground;
  qreal menuRadius = 0;
  qreal menuElevation = 0;
  // The hairline border of dialogs, menus and outlined buttons.
  QColor borderColor;
  qreal borderWidth = 0;
  QColor tooltipBackground;
  QColor tooltipText;
  qreal tooltipFontSize = 0;
  qreal tooltipPaddingX = 0;
  qreal tooltipPaddingY = 0;
  int tooltipDelay = 0;
  QColor messageBarBackground;
  QColor messageBarText;
  QColor switchTrackOn;
  QColor progress;
  QColor cursor;
  QColor selection;

  static ControlLooks forPalette(const TickvalePalette& palette);

  bool operator==(const ControlLooks&) const = default;
};

// The theme of the whole interface: brightness, font, the control looks, and the palette
// attached as an extension that every screen reads back.
struct TickvaleTheme {
  Brightness brightness = Brightness::light;
  // Empty for the system font.
  QString fontFamily;
  ControlLooks controls;
  std::optional<TickvalePalette> palette;

  static TickvaleTheme forPalette(const TickvalePalette& palette);
  // The theme between this one and another, as a theme change animates it: the palette by its
  // own rules, brightness, font and controls following the palette in between.
  TickvaleTheme lerp(const TickvaleTheme& other, qreal t) const;

  bool operator==(const TickvaleTheme&) const = default;
};

TickvaleTheme buildTickvaleTheme(AppVisualStyle style, Brightness brightness);

}  // namespace tickvale
