/*
 * Builds changed copies of the settings record and decides whether sync has what it needs. A
 * change holds an optional for each replaceable field, and the copy takes its value or else the
 * current one.
 */
#include "core/models/app_settings.h"

namespace tickvale {

AppSettings AppSettings::copyWith(const AppSettingsChange& change) const {
  // The full copy carries over what a change cannot hold, such as sttApiKey. A field added to
  // AppSettingsChange has no effect until it gets a line here.
  AppSettings next = *this;
  next.lang = change.lang.value_or(lang);
  next.brightnessMode = change.brightnessMode.value_or(brightnessMode);
  next.visualStyle = change.visualStyle.value_or(visualStyle);
  next.menuBarDisplay = change.menuBarDisplay.value_or(menuBarDisplay);
  next.composerHintSeen = change.composerHintSeen.value_or(composerHintSeen);
  next.defaultMorningHour = change.defaultMorningHour.value_or(defaultMorningHour);
  next.eveningHour = change.eveningHour.value_or(eveningHour);
  next.defaultNoTimeMinutes = change.defaultNoTimeMinutes.value_or(defaultNoTimeMinutes);
  next.persistentNags = change.persistentNags.value_or(persistentNags);
  next.followUps = change.followUps.value_or(followUps);
  next.keepOnScreen = change.keepOnScreen.value_or(keepOnScreen);
  next.soundEnabled = change.soundEnabled.value_or(soundEnabled);
  next.uiSoundsEnabled = change.uiSoundsEnabled.value_or(uiSoundsEnabled);
  next.syncEnabled = change.syncEnabled.value_or(syncEnabled);
  next.syncServerUrl = change.syncServerUrl.value_or(syncServerUrl);
  next.syncKey = change.syncKey.value_or(syncKey);
  next.autoCheckUpdates = change.autoCheckUpdates.value_or(autoCheckUpdates);
  return next;
}

bool AppSettings::syncConfigured() const {
  // Outer white space does not count: 19 characters and a space are still too short.
  return syncEnabled && !syncServerUrl.trimmed().isEmpty() &&
         syncKey.trimmed().size() >= kMinSyncKeyLength;
}

}  // namespace tickvale
