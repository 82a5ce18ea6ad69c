/*
 * Builds both menus' entries afresh at each read and hands a choice back to the controller as
 * changed settings. Nothing is cached: a change of the controller or the theme is passed on as
 * changed(), after which the entries are read again, so the tick follows the stored settings and
 * not the click. The controller and the theme are held by reference and must outlive this object.
 */
#include "ui/home/toolbar_menus.h"

#include "core/models/enum_names.h"
#include "engine/detached_task.h"
#include "ui/home/home_texts.h"
#include "ui/theme/bundled_fonts.h"
#include "ui/theme/tickvale_palette.h"

namespace tickvale {
namespace {

// Applies the change to the settings as they are now, so the other choices are kept. The save runs
// detached, and the caller does not wait for it.
void store(TickvaleAppState& controller, const AppSettingsChange& change) {
  runDetached(controller._updateSettings(controller.settings().copyWith(change)),
              QStringLiteral("Saving the settings"));
}

}  // namespace

ToolbarMenus::ToolbarMenus(TickvaleAppState& controller, const WindowTheme& theme, QObject* parent)
    : QObject(parent), _controller(controller), _theme(theme) {
  // Settings, language and on-screen brightness all feed the entries, so both sources lead to the
  // one signal.
  connect(&controller, &TickvaleAppState::changed, this, &ToolbarMenus::changed);
  connect(&theme, &WindowTheme::changed, this, &ToolbarMenus::changed);
}

QVariantList ToolbarMenus::styleEntries() const {
  const AppSettings& settings = _controller.settings();
  const HomeTexts texts = HomeTexts::of(settings.lang);
  const Brightness onScreen = _theme.dark() ? Brightness::dark : Brightness::light;
  QVariantList entries;
  for (const AppVisualStyle style : kAppVisualStyles) {
    // Each swatch shows its own style at the brightness on screen, not the current style's
    // colours.
    const TickvalePalette palette = TickvalePalette::forStyle(style, onScreen);
    entries.append(QVariantMap{{QStringLiteral("value"), toString(style)},
                               {QStringLiteral("emoji"), texts.styleEmoji(style)},
                               {QStringLiteral("label"), texts.styleLabel(style)},
                               {QStringLiteral("current"), style == settings.visualStyle},
                               {QStringLiteral("fontFamily"), BundledFonts::forStyleLabel(style)},
                               {QStringLiteral("swatchFrom"), palette.accentGradient.from},
                               {QStringLiteral("swatchTo"), palette.accentGradient.to}});
  }
  return entries;
}

QVariantList ToolbarMenus::brightnessEntries() const {
  const AppSettings& settings = _controller.settings();
  const HomeTexts texts = HomeTexts::of(settings.lang);
  QVariantList entries;
  for (const AppBrightnessMode mode : kAppBrightnessModes) {
    entries.append(QVariantMap{{QStringLiteral("value"), toString(mode)},
                               {QStringLiteral("emoji"), texts.brightnessEmoji(mode)},
                               {QStringLiteral("label"), texts.brightnessLabel(mode)},
                               {QStringLiteral("current"), mode == settings.brightnessMode}});
  }
  return entries;
}

void ToolbarMenus::chooseStyle(const QString& value) {
  // A name that matches no style stores nothing.
  if (const auto style = enumFromName(value, kAppVisualStyles)) {
    store(_controller, {.visualStyle = *style});
  }
}

void ToolbarMenus::chooseBrightness(const QString& value) {
  if (const auto mode = enumFromName(value, kAppBrightnessModes)) {
    store(_controller, {.brightnessMode = *mode});
  }
}

}  // namespace tickvale
