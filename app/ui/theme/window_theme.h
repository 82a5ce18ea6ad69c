#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QVariantAnimation>

#include <chrono>

#include "core/models/settings_enums.h"
#include "ui/theme/system_color_scheme.h"
#include "ui/theme/tickvale_theme.h"

namespace tickvale {

// The theme the window shows now. The style and the brightness mode pick the target theme
// (mode system follows the desktop); a change fades from what is on screen to the target.
class WindowTheme : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("The window's theme is made by the application")
  Q_PROPERTY(tickvale::TickvalePalette palette READ palette NOTIFY changed)
  Q_PROPERTY(tickvale::ControlLooks controls READ controls NOTIFY changed)
  Q_PROPERTY(QString fontFamily READ fontFamily NOTIFY changed)
  Q_PROPERTY(bool dark READ dark NOTIFY changed)

 public:
  static constexpr std::chrono::milliseconds kFadeDuration{200};

  explicit WindowTheme(SystemColorScheme& system, QObject* parent = nullptr);

  // The first selection shows at once; later ones fade.
  void select(AppVisualStyle style, AppBrightnessMode mode);

  TickvalePalette palette() const { return TickvalePalette::of(_current); }
  ControlLooks controls() const { return _current.controls; }
  // The palette's font, or the system's when the palette names none.
  QString fontFamily() const;
  bool dark() const { return _current.brightness == Brightness::dark; }

 signals:
  void changed();

 private:
  Brightness _brightnessFor(AppBrightnessMode mode) const;
  void _retarget();
  void _show(const TickvaleTheme& theme);

  SystemColorScheme& _system;
  AppVisualStyle _style = AppVisualStyle::classic;
  AppBrightnessMode _mode = AppBrightnessMode::system;
  bool _selected = false;
  TickvaleTheme _fadeStart;
  TickvaleTheme _target;
  TickvaleTheme _current;
  QVariantAnimation _fade;
};

}  // namespace tickvale
