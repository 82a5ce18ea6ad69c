#pragma once

#include <QString>

#include <array>

namespace tickvale {

// Follow the system theme, or force light or dark.
enum class AppBrightnessMode { system, light, dark };

enum class AppVisualStyle { classic, editorial, cyberMono };

// What the tray item shows: a bell, the number of active reminders, or both.
enum class MenuBarDisplay { bell, count, both };

// How an unacknowledged reminder comes back: at +45 and +345 minutes, then daily; or every 5,
// 15 or 30 minutes until the user acts on it.
enum class FollowUps { standard, every5Minutes, every15Minutes, every30Minutes };

inline constexpr std::array kAppBrightnessModes{AppBrightnessMode::system, AppBrightnessMode::light,
                                                AppBrightnessMode::dark};
inline constexpr std::array kAppVisualStyles{AppVisualStyle::classic, AppVisualStyle::editorial,
                                             AppVisualStyle::cyberMono};
inline constexpr std::array kMenuBarDisplays{MenuBarDisplay::bell, MenuBarDisplay::count,
                                             MenuBarDisplay::both};
inline constexpr std::array kFollowUps{FollowUps::standard, FollowUps::every5Minutes,
                                       FollowUps::every15Minutes, FollowUps::every30Minutes};

// Value names, as stored in the settings table and sent to the host.
QString toString(AppBrightnessMode mode);
QString toString(AppVisualStyle style);
QString toString(MenuBarDisplay display);
QString toString(FollowUps followUps);

}  // namespace tickvale
