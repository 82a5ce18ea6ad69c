#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QVariantList>

#include "controller/tickvale_app_state.h"
#include "ui/theme/window_theme.h"

namespace tickvale {

// The toolbar's style and brightness menus: their entries, ticked on the stored choice and
// written in the interface language, and the choice a user makes in them. The entries follow
// every change of the settings and of the theme on screen, whether or not the menu is open.
class ToolbarMenus : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("The toolbar's menus belong to the home screen")
  // Maps of "value", "emoji", "label", "current", "fontFamily" (the style's own, empty for the
  // system's) and the swatch's "swatchFrom" and "swatchTo": the style's accent gradient at the
  // brightness now on screen.
  Q_PROPERTY(QVariantList styleEntries READ styleEntries NOTIFY changed)
  // Maps of "value", "emoji", "label" and "current".
  Q_PROPERTY(QVariantList brightnessEntries READ brightnessEntries NOTIFY changed)

 public:
  ToolbarMenus(TickvaleAppState& controller, const WindowTheme& theme, QObject* parent = nullptr);

  QVariantList styleEntries() const;
  QVariantList brightnessEntries() const;

  // Store the chosen style or brightness mode, by its value name.
  Q_INVOKABLE void chooseStyle(const QString& value);
  Q_INVOKABLE void chooseBrightness(const QString& value);

 signals:
  void changed();

 private:
  TickvaleAppState& _controller;
  const WindowTheme& _theme;
};

}  // namespace tickvale
