/*
 * Checks how AppSettings travels between the store and the key/value text rows of the settings
 * table. Tests write odd texts with a raw connection and read them through getSettings, or save a
 * record and inspect the stored texts. The later tests cover the tie between settings and sync:
 * saving a different server or key resets the cursor and marks reminders dirty, while a failed
 * save must leave settings, cursor and reminders as they were.
 */
#include <SQLiteCpp/Exception.h>
#include <gtest/gtest.h>

#include <functional>

#include "store_fixture.h"

namespace tickvale::testing {
namespace {

class SettingsStoreTest : public StoreTest {
 protected:
  // Goes around saveSettings, so a test can store texts a save would not produce. OR REPLACE lets
  // it overwrite a key that was saved before.
  void storeRaw(const char* key, const char* value) const {
    auto db = raw();
    SQLite::Statement statement(db, "INSERT OR REPLACE INTO settings (key, value) VALUES (?, ?)");
    statement.bind(1, key);
    statement.bind(2, value);
    statement.exec();
  }

  std::string storedValue(const char* key) const {
    return text(std::string("SELECT value FROM settings WHERE key = '") + key + "'");
  }

  // Configured sync with a 24-character key, saved; cursor at 42 and every row clean.
  AppSettings savedSyncSettings() {
    const AppSettings settings =
        AppSettings{}.copyWith({.syncEnabled = true,
                                .syncServerUrl = QStringLiteral("https://sync.example.org"),
                                .syncKey = QStringLiteral("abcdefghijklmnopqrstuvwx")});
    // The save comes first because it changes the sync target, which itself resets the cursor and
    // marks rows dirty. Setting the cursor and cleaning the rows earlier would be undone by it.
    store->saveSettings(settings);
    store->setSyncCursor(42);
    markAllClean();
    return settings;
  }
};

TEST_F(SettingsStoreTest, AnEmptyTableReadsAsTheDefaultsWithTheFallbackLanguage) {
  const AppSettings read = store->getSettings();
  EXPECT_EQ(read.lang, AppLang::ru);
  EXPECT_EQ(read.brightnessMode, AppBrightnessMode::system);
  EXPECT_EQ(read.visualStyle, AppVisualStyle::classic);
  EXPECT_EQ(read.menuBarDisplay, MenuBarDisplay::both);
  EXPECT_FALSE(read.composerHintSeen);
  EXPECT_EQ(read.defaultMorningHour, 9);
  EXPECT_EQ(read.eveningHour, 19);
  EXPECT_EQ(read.defaultNoTimeMinutes, 15);
  EXPECT_TRUE(read.persistentNags);
  EXPECT_EQ(read.followUps, FollowUps::standard);
  EXPECT_FALSE(read.keepOnScreen);
  EXPECT_TRUE(read.soundEnabled);
  EXPECT_TRUE(read.uiSoundsEnabled);
  EXPECT_EQ(read.sttBaseUrl, QStringLiteral("https://api.openai.com/v1"));
  EXPECT_EQ(read.sttModel, QStringLiteral("whisper-1"));
  EXPECT_EQ(read.sttApiKey, QString());
  EXPECT_FALSE(read.syncEnabled);
  EXPECT_EQ(read.syncServerUrl, QStringLiteral("https://sync.tickvale.app/sync"));
  EXPECT_EQ(read.syncKey, QString());
  EXPECT_TRUE(read.autoCheckUpdates);

  // The argument replaces only the missing language; every other field still equals its default.
  EXPECT_EQ(store->getSettings(AppLang::fr), read.copyWith({.lang = AppLang::fr}));
}

TEST_F(SettingsStoreTest, StoredTextsReadByTheirRules) {
  using Check = std::function<bool(const AppSettings&)>;
  // Flags: "1" and "true" switch on, and other text such as "yes" or "TRUE" reads as off, not as
  // the default. composer_hint_seen accepts "true" but not "1". Numbers must parse as a whole, so
  // "7am" falls back to 9, yet no range applies: 30 and -5 are kept. Enum texts are case-sensitive
  // and fall back to the default. Free text keeps its spaces.
  const struct {
    const char* key;
    const char* value;
    Check holds;
  } cases[] = {
      {"persistent_nags", "true", [](auto& s) { return s.persistentNags; }},
      {"persistent_nags", "yes", [](auto& s) { return !s.persistentNags; }},
      {"sound_enabled", "0", [](auto& s) { return !s.soundEnabled; }},
      {"sync_enabled", "1", [](auto& s) { return s.syncEnabled; }},
      {"auto_check_updates", "TRUE", [](auto& s) { return !s.autoCheckUpdates; }},
      {"composer_hint_seen", "1", [](auto& s) { return !s.composerHintSeen; }},
      {"composer_hint_seen", "true", [](auto& s) { return s.composerHintSeen; }},
      {"default_morning_hour", "30", [](auto& s) { return s.defaultMorningHour == 30; }},
      {"default_morning_hour", "7am", [](auto& s) { return s.defaultMorningHour == 9; }},
      {"evening_hour", "", [](auto& s) { return s.eveningHour == 19; }},
      {"default_no_time_minutes", "-5", [](auto& s) { return s.defaultNoTimeMinutes == -5; }},
      {"lang", "en", [](auto& s) { return s.lang == AppLang::en; }},
      {"lang", "EN", [](auto& s) { return s.lang == AppLang::fr; }},
      {"brightness_mode", "dark",
       [](auto& s) { return s.brightnessMode == AppBrightnessMode::dark; }},
      {"brightness_mode", "Dark",
       [](auto& s) { return s.brightnessMode == AppBrightnessMode::system; }},
      {"visual_style", "cyberMono",
       [](auto& s) { return s.visualStyle == AppVisualStyle::cyberMono; }},
      {"menu_bar_display", "bell",
       [](auto& s) { return s.menuBarDisplay == MenuBarDisplay::bell; }},
      {"menu_bar_display", "none",
       [](auto& s) { return s.menuBarDisplay == MenuBarDisplay::both; }},
      {"follow_ups", "every15m", [](auto& s) { return s.followUps == FollowUps::every15Minutes; }},
      {"follow_ups", "15", [](auto& s) { return s.followUps == FollowUps::standard; }},
      {"keep_on_screen", "1", [](auto& s) { return s.keepOnScreen; }},
      {"stt_model", " custom ", [](auto& s) { return s.sttModel == QStringLiteral(" custom "); }},
  };
  for (const auto& c : cases) {
    // Leaves the tested key as the only row, so no earlier case can influence the result.
    exec("DELETE FROM settings");
    storeRaw(c.key, c.value);
    // French differs from the built-in fallback, Russian, so the "EN" case proves that the
    // caller's language is used for an unreadable text.
    EXPECT_TRUE(c.holds(store->getSettings(AppLang::fr))) << c.key << " = '" << c.value << "'";
  }
}

TEST_F(SettingsStoreTest, SavedRecordReadsBackEqualInItsStoredForms) {
  const AppSettings settings = AppSettings{}.copyWith({
      .lang = AppLang::en,
      .brightnessMode = AppBrightnessMode::dark,
      .visualStyle = AppVisualStyle::editorial,
      .menuBarDisplay = MenuBarDisplay::count,
      .composerHintSeen = true,
      .defaultMorningHour = 7,
      .persistentNags = false,
      .followUps = FollowUps::every5Minutes,
      .keepOnScreen = true,
      .syncEnabled = true,
      .syncKey = QStringLiteral(" key "),
  });

  store->saveSettings(settings);

  // The fallback passed here is French while English was saved, so equality also shows that a
  // stored language wins.
  EXPECT_EQ(store->getSettings(AppLang::fr), settings);
  // One row for each of the 20 fields, including those left at their defaults. The cursor shares
  // the table but is not a setting, so it is excluded.
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM settings WHERE key != 'sync_cursor'"), 20);
  // This flag is stored as a word while the flags below use 0 and 1. The reader takes only "true"
  // for it, so storing "1" would make it read back as false.
  EXPECT_EQ(storedValue("composer_hint_seen"), "true");
  EXPECT_EQ(storedValue("persistent_nags"), "0");
  EXPECT_EQ(storedValue("follow_ups"), "every5m");
  EXPECT_EQ(storedValue("keep_on_screen"), "1");
  EXPECT_EQ(storedValue("sound_enabled"), "1");
  EXPECT_EQ(storedValue("default_morning_hour"), "7");
  EXPECT_EQ(storedValue("visual_style"), "editorial");
  EXPECT_EQ(storedValue("sync_key"), " key ");
}

TEST_F(SettingsStoreTest, OnlyAChangedSyncTargetResetsTheSyncPosition) {
  const auto active = make(kStartMs);
  const auto done = make(kStartMs, ReminderStatus::done);
  const auto trashed = make(kStartMs, ReminderStatus::cancelled);
  const AppSettings saved = savedSyncSettings();
  // Kept to show below that marking a row dirty does not change its version.
  const qint64 doneStamp = store->getReminder(done.id)->updatedAt;

  // Surrounding spaces and switching sync off are not a new target; the spaces are kept.
  store->saveSettings(
      saved.copyWith({.syncEnabled = false,
                      .syncServerUrl = QStringLiteral("  https://sync.example.org "),
                      .syncKey = QStringLiteral("abcdefghijklmnopqrstuvwx\t")}));
  // The targets are compared after trimming, so the added spaces and the tab count as no change
  // and 42 stays.
  EXPECT_EQ(store->getSyncCursor(), 42);
  EXPECT_TRUE(store->listDirtyReminders().empty());
  EXPECT_EQ(storedValue("sync_server_url"), "  https://sync.example.org ");

  // Built from saved again, so against the row just stored the address differs only by spaces. The
  // key alone causes the reset.
  store->saveSettings(saved.copyWith({.syncKey = QStringLiteral("another-key-of-enough-length")}));
  EXPECT_EQ(store->getSyncCursor(), 0);
  EXPECT_TRUE(store->getReminder(active.id)->dirty);
  EXPECT_TRUE(store->getReminder(done.id)->dirty);
  // Rows are to be sent again but were not edited. A raised stamp would let this row win over a
  // later change from the server.
  EXPECT_EQ(store->getReminder(done.id)->updatedAt, doneStamp);
  EXPECT_FALSE(store->getReminder(trashed.id)->dirty);
}

TEST_F(SettingsStoreTest, LegacyLoopbackAddressReadsAsTheDefaultOnlyWhileSyncIsOff) {
  savedSyncSettings();
  // Written raw so that neither a save nor an opening of the file gets to treat the address first.
  storeRaw("sync_server_url", "http://127.0.0.1:3099");

  EXPECT_EQ(store->getSettings().syncServerUrl, QStringLiteral("http://127.0.0.1:3099"));

  storeRaw("sync_enabled", "0");
  // With sync off the replacement happens only in the returned record; the row keeps the old text,
  // as checked below.
  const AppSettings read = store->getSettings();
  EXPECT_EQ(read.syncServerUrl, kDefaultSyncServerUrl);
  EXPECT_EQ(storedValue("sync_server_url"), "http://127.0.0.1:3099");
  // Saving what was read compares the default with the default: no reset.
  store->saveSettings(read);
  EXPECT_EQ(store->getSyncCursor(), 42);
}

TEST_F(SettingsStoreTest, AFailedSaveLeavesEverySettingAsItWas) {
  const AppSettings before = savedSyncSettings();
  // savedSyncSettings cleaned an empty table. Without this row the check for dirty reminders at
  // the end would pass even if the failed save had marked them.
  make(kStartMs);
  markAllClean();
  // Fires only when an existing sync_key row is updated, and savedSyncSettings has created that
  // row. A save written as INSERT OR REPLACE would not set it off.
  exec(
      "CREATE TRIGGER refuse_key BEFORE UPDATE ON settings WHEN NEW.key = 'sync_key' "
      "BEGIN SELECT RAISE(ABORT, 'sync key refused'); END;");

  // The language changes too, so a save that kept the part written before the error would be
  // noticed. The new key would also reset the cursor and dirty the reminder if the rollback were
  // incomplete.
  const AppSettings changed =
      before.copyWith({.lang = AppLang::fr, .syncKey = QStringLiteral("a-new-key-0123456789")});
  try {
    store->saveSettings(changed);
    FAIL() << "expected the trigger's error";
  } catch (const SQLite::Exception& error) {
    EXPECT_STREQ(error.what(), "sync key refused");
  }

  EXPECT_EQ(store->getSettings(), before);
  EXPECT_EQ(store->getSyncCursor(), 42);
  EXPECT_TRUE(store->listDirtyReminders().empty());
}

}  // namespace
}  // namespace tickvale::testing
