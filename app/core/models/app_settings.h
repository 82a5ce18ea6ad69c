#pragma once

#include <QString>

#include <optional>

#include "core/i18n/app_lang.h"
#include "core/models/app_defaults.h"
#include "core/models/settings_enums.h"

namespace tickvale {

// The fields copyWith may replace; a field left empty keeps its value. The speech-to-text
// fields are deliberately absent: they are carried through unchanged.
struct AppSettingsChange {
  std::optional<AppLang> lang{};
  std::optional<AppBrightnessMode> brightnessMode{};
  std::optional<AppVisualStyle> visualStyle{};
  std::optional<MenuBarDisplay> menuBarDisplay{};
  std::optional<bool> composerHintSeen{};
  std::optional<int> defaultMorningHour{};
  std::optional<int> eveningHour{};
  std::optional<int> defaultNoTimeMinutes{};
  std::optional<bool> persistentNags{};
  std::optional<FollowUps> followUps{};
  std::optional<bool> keepOnScreen{};
  std::optional<bool> soundEnabled{};
  std::optional<bool> uiSoundsEnabled{};
  std::optional<bool> syncEnabled{};
  std::optional<QString> syncServerUrl{};
  std::optional<QString> syncKey{};
  std::optional<bool> autoCheckUpdates{};
};

// The user's preferences. Replaced as a whole: copyWith yields a new record. A default-built
// record holds the values an empty settings table reads as (language ru).
struct AppSettings {
  // A key shorter than this is treated as not entered yet.
  static constexpr int kMinSyncKeyLength = 20;

  AppLang lang = AppLang::ru;
  AppBrightnessMode brightnessMode = AppBrightnessMode::system;
  AppVisualStyle visualStyle = AppVisualStyle::classic;
  MenuBarDisplay menuBarDisplay = MenuBarDisplay::both;
  bool composerHintSeen = false;
  int defaultMorningHour = 9;
  int eveningHour = 19;
  int defaultNoTimeMinutes = 15;
  bool persistentNags = true;
  FollowUps followUps = FollowUps::standard;
  // Due notifications stay on screen until the user acts on them.
  bool keepOnScreen = false;
  bool soundEnabled = true;
  bool uiSoundsEnabled = true;
  QString sttBaseUrl = kDefaultSttBaseUrl;
  QString sttModel = kDefaultSttModel;
  QString sttApiKey;
  bool syncEnabled = false;
  QString syncServerUrl = kDefaultSyncServerUrl;
  QString syncKey;
  bool autoCheckUpdates = true;

  AppSettings copyWith(const AppSettingsChange& change) const;

  // Sync runs only when it is switched on and both server and key are filled in.
  bool syncConfigured() const;

  bool operator==(const AppSettings&) const = default;
};

}  // namespace tickvale
