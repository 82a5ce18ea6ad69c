#pragma once

#include <QString>

#include <array>

namespace tickvale {

// Follow the system theme, or force light or dark.
enum class AppBrightnessMode { system, light, dark };

enum class AppVisualStyle { classic, editorial, cyberMono };

// What the tray item shows: a bell, the number of active reminders, or both.
enum class MenuBarDisplay { bell, count, both };

inline constexpr std::array kAppBrightnessModes{AppBrightnessMode::system, AppBrightnessMode::light,
                                                AppBrightnessMode::dark};
inline constexpr std::array kAppVisualStyles{AppVisualStyle::classic, AppVisualStyle::editorial,
                                             AppVisualStyle::cyberMono};
inline constexpr std::array kMenuBarDisplays{MenuBarDisplay::bell, MenuBarDisplay::count,
                                             MenuBarDisplay::both};

// Value names, as stored in the settings table and sent to the host.
QString toString(AppBrightnessMode mode);
QString toString(AppVisualStyle style);
QString toString(MenuBarDisplay display);

}  // namespace tickvale
