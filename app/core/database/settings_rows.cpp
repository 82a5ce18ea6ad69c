/*
 * Converts the text rows of the settings table into AppSettings and back. Reading goes through
 * RowLookup, which finds a key and turns its text into a string, flag, integer or enum;
 * settingsFromRows supplies the fallbacks from a default-built AppSettings. Writing builds the
 * list of key and text pairs, and storing them is left to the caller. The keys are spelled out in
 * both directions and have to stay equal, or a saved setting would come back as its default.
 */
#include "core/database/settings_rows.h"

#include "core/models/enum_names.h"

namespace tickvale {
namespace {

// Holds only a reference to the map, so the map must outlive the lookup; settingsFromRows uses it
// within a single call.
class RowLookup {
 public:
  explicit RowLookup(const std::map<QString, QString>& rows) : _rows(rows) {}

  // An absent key gives none, while a row with empty text gives an empty string. The typed readers
  // below build on this difference.
  std::optional<QString> text(const char* key) const {
    const auto it = _rows.find(QString::fromLatin1(key));
    if (it == _rows.end()) return std::nullopt;
    return it->second;
  }

  // The fallback replaces a missing row only: a stored empty text is returned as it is.
  QString textOr(const char* key, const QString& fallback) const {
    return text(key).value_or(fallback);
  }

  // Flags stored as "1"/"0"; "true" is accepted as well.
  bool flagOr(const char* key, bool fallback) const {
    const auto value = text(key);
    if (!value) return fallback;
    return *value == QLatin1String("1") || *value == QLatin1String("true");
  }

  // Text that is not wholly a number, such as "9h", or that exceeds the range of int clears ok and
  // gives the fallback; "9" gives 9.
  int integerOr(const char* key, int fallback) const {
    const auto value = text(key);
    if (!value) return fallback;
    bool ok = false;
    const int parsed = value->toInt(&ok);
    return ok ? parsed : fallback;
  }

  // Falls back in two cases: the row is missing, or its text names none of the given values.
  template <typename Enum, std::size_t N>
  Enum enumOr(const char* key, const std::array<Enum, N>& values, Enum fallback) const {
    const auto value = text(key);
    if (!value) return fallback;
    return enumFromName(*value, values).value_or(fallback);
  }

 private:
  const std::map<QString, QString>& _rows;
};

QString flagText(bool value) { return value ? QStringLiteral("1") : QStringLiteral("0"); }

}  // namespace

AppSettings settingsFromRows(const std::map<QString, QString>& rows,
                             std::optional<AppLang> fallbackLang) {
  const RowLookup row(rows);
  // Kept apart from settings, which is overwritten field by field, so the default server address
  // is still at hand for the replacement further down.
  const AppSettings defaults;
  AppSettings settings;
  const auto lang = row.text("lang");
  // Three steps: the stored language, then fallbackLang, then ru. A stored "de" is unknown, so
  // with fallbackLang fr the result is fr, and without one it is ru.
  settings.lang =
      (lang ? appLangFromString(*lang) : std::nullopt).value_or(fallbackLang.value_or(AppLang::ru));
  settings.brightnessMode =
      row.enumOr("brightness_mode", kAppBrightnessModes, defaults.brightnessMode);
  settings.visualStyle = row.enumOr("visual_style", kAppVisualStyles, defaults.visualStyle);
  settings.menuBarDisplay =
      row.enumOr("menu_bar_display", kMenuBarDisplays, defaults.menuBarDisplay);
  // A missing row compares unequal and gives false. This flag is stored as "true" or "false",
  // unlike those read by flagOr, and settingsToRows writes it the same way.
  settings.composerHintSeen = row.text("composer_hint_seen") == QLatin1String("true");
  settings.defaultMorningHour = row.integerOr("default_morning_hour", defaults.defaultMorningHour);
  settings.eveningHour = row.integerOr("evening_hour", defaults.eveningHour);
  settings.defaultNoTimeMinutes =
      row.integerOr("default_no_time_minutes", defaults.defaultNoTimeMinutes);
  settings.persistentNags = row.flagOr("persistent_nags", defaults.persistentNags);
  settings.followUps = row.enumOr("follow_ups", kFollowUps, defaults.followUps);
  settings.keepOnScreen = row.flagOr("keep_on_screen", defaults.keepOnScreen);
  settings.soundEnabled = row.flagOr("sound_enabled", defaults.soundEnabled);
  settings.uiSoundsEnabled = row.flagOr("ui_sounds_enabled", defaults.uiSoundsEnabled);
  settings.sttBaseUrl = row.textOr("stt_base_url", defaults.sttBaseUrl);
  settings.sttModel = row.textOr("stt_model", defaults.sttModel);
  settings.sttApiKey = row.textOr("stt_api_key", defaults.sttApiKey);
  settings.syncEnabled = row.flagOr("sync_enabled", defaults.syncEnabled);
  settings.syncServerUrl = row.textOr("sync_server_url", defaults.syncServerUrl);
  // A leftover local address written while sync is off must not become the target the
  // moment the user switches sync on.
  if (!settings.syncEnabled && settings.syncServerUrl == kLegacyLoopbackSyncUrl) {
    settings.syncServerUrl = defaults.syncServerUrl;
  }
  settings.syncKey = row.textOr("sync_key", defaults.syncKey);
  settings.autoCheckUpdates = row.flagOr("auto_check_updates", defaults.autoCheckUpdates);
  return settings;
}

std::vector<SettingsRow> settingsToRows(const AppSettings& settings) {
  // Each text must be one that settingsFromRows can read back: enums by name, integers in decimal,
  // flags through flagText, except composer_hint_seen with its own words.
  return {
      {"lang", toString(settings.lang)},
      {"brightness_mode", toString(settings.brightnessMode)},
      {"visual_style", toString(settings.visualStyle)},
      {"menu_bar_display", toString(settings.menuBarDisplay)},
      {"composer_hint_seen",
       settings.composerHintSeen ? QStringLiteral("true") : QStringLiteral("false")},
      {"default_morning_hour", QString::number(settings.defaultMorningHour)},
      {"evening_hour", QString::number(settings.eveningHour)},
      {"default_no_time_minutes", QString::number(settings.defaultNoTimeMinutes)},
      {"persistent_nags", flagText(settings.persistentNags)},
      {"follow_ups", toString(settings.followUps)},
      {"keep_on_screen", flagText(settings.keepOnScreen)},
      {"sound_enabled", flagText(settings.soundEnabled)},
      {"ui_sounds_enabled", flagText(settings.uiSoundsEnabled)},
      {"stt_base_url", settings.sttBaseUrl},
      {"stt_model", settings.sttModel},
      {"stt_api_key", settings.sttApiKey},
      {"sync_enabled", flagText(settings.syncEnabled)},
      {"sync_server_url", settings.syncServerUrl},
      {"sync_key", settings.syncKey},
      {"auto_check_updates", flagText(settings.autoCheckUpdates)},
  };
}

}  // namespace tickvale
