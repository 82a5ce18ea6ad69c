/*
 * Opens the settings dialog on a staged window and follows a change outward: into the controller's
 * settings, the home screen's labels and the recorded calls to the host. The dialog keeps a draft;
 * choices and switches are applied at once, while a typed address is saved after a pause or on
 * closing. Host answers, published calls, syncs and update checks arrive later, so tests wait for
 * a condition, or for a fixed time when the point is that nothing happens. Some clear the recorded
 * calls first, to see the effect of their own step.
 */
#include <QClipboard>
#include <QGuiApplication>
#include <QSignalSpy>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/i18n/app_strings.h"
#include "engine/value_codec.h"
#include "process_events.h"
#include "staged_window.h"
#include "ui/home/home_screen_state.h"
#include "ui/settings/settings_texts.h"
#include "unverified_release.h"

namespace tickvale::testing {
namespace {

// The settings dialog on the seeded store, in English.
class SettingsDialogTest : public ::testing::Test {
 protected:
  StagedWindow window{{}};
  TickvaleAppState& controller = *window.app().state();
  HomeScreenState& home = window.app().home();
  SettingsDialogState& dialog = *home.settingsDialog();

  void SetUp() override {
    // False opens the dialog without asking for an update check; the address then goes into the
    // open dialog's draft.
    dialog.open(false);
    // Syncs that a switched-on setting starts go to a closed loopback port, never outside.
    dialog.setUrl(QStringLiteral("http://127.0.0.1:9/sync"));
  }
};

TEST_F(SettingsDialogTest, ALanguageChoiceAppliesToTheDialogAndTheWindowAtOnce) {
  EXPECT_TRUE(home.dialogOpen()) << "the screen's keys rest";
  dialog.chooseLanguage(QStringLiteral("fr"));
  EXPECT_EQ(controller.settings().lang, AppLang::fr);
  EXPECT_EQ(dialog.texts().value("title").toString(), QStringLiteral("Paramètres"));
  EXPECT_EQ(home.activeTabLabel(), QStringLiteral("Actifs (4)"));
  EXPECT_EQ(dialog.rows().value("noTime").toMap().value("choices").toStringList().first(),
            QStringLiteral("5 min"));
}

TEST_F(SettingsDialogTest, TypingAnAddressRewritesTheFieldsButNoTextOrChoice) {
  QSignalSpy draft(&dialog, &SettingsDialogState::draftChanged);
  QSignalSpy fields(&dialog, &SettingsDialogState::fieldsChanged);
  // One letter shorter than the address from SetUp, so it is a real change with a fields signal of
  // its own; the key gives the other. Neither may cause a draft signal, which is kept for texts
  // and choices.
  dialog.setUrl(QStringLiteral("http://127.0.0.1:9/syn"));
  dialog.setKey(QStringLiteral("0123456789abcdefghij"));
  EXPECT_EQ(fields.count(), 2);
  EXPECT_EQ(draft.count(), 0);
  EXPECT_TRUE(dialog.canSyncNow()) << "twenty characters";
  dialog.chooseLanguage(QStringLiteral("ru"));
  EXPECT_EQ(draft.count(), 1);
}

TEST_F(SettingsDialogTest, ALanguageChoiceRepublishesTheTrayMenuAndTheNotificationsAhead) {
  // Drops what was published while the window started, so that the calls found below follow the
  // language choice.
  window.forgetHostCalls();
  dialog.chooseLanguage(QStringLiteral("fr"));
  const auto published = [&](const char* method) {
    return window.hostCallsNamed(QString::fromLatin1(method));
  };
  ASSERT_TRUE(processEventsUntil([&] {
    return !published("updateMenuBar").empty() && !published("syncScheduledNotifications").empty();
  }));
  EXPECT_EQ(published("updateMenuBar").back().arguments["labels"]["language"],
            Value(QStringLiteral("fr")));
  // The lambda returns the calls by value, so the list is copied out here; a reference would point
  // into a temporary that ends with this statement.
  const Value::List items =
      *published("syncScheduledNotifications").back().arguments["items"].asList();
  ASSERT_FALSE(items.empty());
  const AppStrings french = AppStrings::of(AppLang::fr);
  // The bodies are ready-made text in the language of the time of publishing, so each must be one
  // of the French labels, for a due notification or for a repeat.
  for (const Value& item : items) {
    EXPECT_THAT(item.textAt(QStringLiteral("body")).value_or(QString()),
                ::testing::AnyOf(french.dueNotificationLabel(), french.repeatNotificationLabel()));
  }
}

TEST_F(SettingsDialogTest, FollowUpsAndKeepingOnScreenReachTheNotificationsAhead) {
  const QVariantMap followUps = dialog.rows().value("followUps").toMap();
  EXPECT_EQ(followUps.value("choices").toStringList(),
            (QStringList{"Standard", "Every 5 min", "Every 15 min", "Every 30 min"}));
  EXPECT_EQ(followUps.value("index").toInt(), 0);
  EXPECT_EQ(dialog.texts().value("nagsHint").toString(),
            QStringLiteral("Repeat at +45m, +345m, then daily until marked Done"));

  window.forgetHostCalls();
  dialog.chooseRow(QStringLiteral("followUps"), 1);
  dialog.setKeepOnScreen(true);
  EXPECT_EQ(controller.settings().followUps, FollowUps::every5Minutes);
  EXPECT_TRUE(controller.settings().keepOnScreen);
  EXPECT_EQ(dialog.texts().value("nagsHint").toString(),
            QStringLiteral("Repeat every 5 min until marked Done"));
  const auto published = [&] {
    return window.hostCallsNamed(QStringLiteral("syncScheduledNotifications"));
  };
  // As the host reads them: the items travel in their wire form.
  const auto publishedItems = [&] {
    return ValueCodec::decode(ValueCodec::encode(published().back().arguments["items"]));
  };
  // Waits for the flag and not just for a first call, because the follow-up choice may have been
  // published on its own before keepOnScreen was on.
  ASSERT_TRUE(processEventsUntil([&] {
    if (published().empty()) return false;
    const Value decoded = publishedItems();
    const Value::List& items = *decoded.asList();
    return !items.empty() && items.front().boolAt(QStringLiteral("keepOnScreen")) == true;
  }));
  // Kept in a named value because items refers into it.
  const Value decoded = publishedItems();
  const Value::List& items = *decoded.asList();
  // Reminder id, then suffix, then time in milliseconds. An item without a suffix is the
  // notification at the due time itself and is filed under due, so that nag1 can be measured
  // against it.
  std::map<std::int64_t, std::map<QString, std::int64_t>> times;
  for (const Value& item : items) {
    EXPECT_EQ(item.boolAt(QStringLiteral("keepOnScreen")), true);
    times[*item.intAt(QStringLiteral("id"))]
         [item.textAt(QStringLiteral("suffix")).value_or(QStringLiteral("due"))] =
             *item.intAt(QStringLiteral("dueAtMs"));
  }
  int withRepeats = 0;
  for (const auto& [id, entries] : times) {
    // A reminder lacking either entry gives no gap to measure and is skipped. The count checked at
    // the end makes sure that at least one was measured, or the loop could pass on nothing.
    if (!entries.contains(QStringLiteral("nag1")) || !entries.contains(QStringLiteral("due"))) {
      continue;
    }
    ++withRepeats;
    EXPECT_EQ(entries.at(QStringLiteral("nag1")) - entries.at(QStringLiteral("due")), 5 * 60'000)
        << id;
  }
  EXPECT_GT(withRepeats, 0);
}

TEST(SettingsTexts, TheQuickAddHintNamesTheBoundKeysOrTheCommandToBind) {
  // The keys have three states: a text names the bound keys, an empty one means they are still to
  // be chosen in the system settings, and nullopt makes the hint give the command to bind instead.
  const auto hint = [](AppLang lang, std::optional<QString> keys) {
    return settingsTexts(lang, true, FollowUps::standard, keys).value("quickAddHint").toString();
  };
  EXPECT_EQ(
      hint(AppLang::en, QStringLiteral("Ctrl+Alt+R")),
      QStringLiteral("Quick reminder from anywhere: Ctrl+Alt+R. Change the keys in the system "
                     "settings."));
  EXPECT_EQ(hint(AppLang::fr, QString()),
            QStringLiteral("Rappel rapide depuis n’importe où : choisissez les touches dans les "
                           "paramètres du système."));
  for (const AppLang lang : {AppLang::ru, AppLang::en, AppLang::fr}) {
    EXPECT_TRUE(hint(lang, std::nullopt).contains(QStringLiteral("tickvale --quick-add")));
  }
}

TEST_F(SettingsDialogTest, SwitchingActionSoundsOnPlaysOneChimeAndOffPlaysNone) {
  const auto chimes = [&] { return window.hostCallsNamed(QStringLiteral("playUiSound")).size(); };
  // This first call brings the switch to off and its host calls are dropped; the second then shows
  // that going from off to off is silent as well.
  dialog.setUiSoundsEnabled(false);
  window.forgetHostCalls();
  dialog.setUiSoundsEnabled(false);
  processEventsFor(300);
  EXPECT_EQ(chimes(), 0u);

  dialog.setUiSoundsEnabled(true);
  ASSERT_TRUE(processEventsUntil([&] { return chimes() > 0; }));
  // Keeps listening after the first chime, since the wait above ends too early to notice a second
  // one.
  processEventsFor(300);
  EXPECT_EQ(chimes(), 1u);
}

TEST_F(SettingsDialogTest, TheTipSaysWhereAClosedWindowGoes) {
  EXPECT_TRUE(dialog.texts().value("tip").toString().contains(QStringLiteral("system tray")));
  // Whether there is a tray is settled when the window is staged, hence a second window. Its tip
  // replaces the usual one under the same key.
  StagedWindow trayless({.systemTray = false});
  SettingsDialogState& traylessDialog = *trayless.app().home().settingsDialog();
  traylessDialog.open(false);
  EXPECT_TRUE(traylessDialog.texts().value("tip").toString().contains(QStringLiteral("minimises")));
  EXPECT_FALSE(traylessDialog.texts().contains(QStringLiteral("tipWithoutTray")));
}

TEST_F(SettingsDialogTest, StartAtLoginIsAskedOfTheHostAndChangedThroughIt) {
  // The switch is not offered until the host has answered, so the test waits for that before
  // reading it.
  ASSERT_TRUE(processEventsUntil([&] { return dialog.startAtLoginOffered(); }));
  EXPECT_FALSE(dialog.startAtLogin());
  dialog.setStartAtLogin(true);
  // The dialog shows the new value at once; the write to the host follows.
  EXPECT_TRUE(dialog.startAtLogin());
  const auto writes = [&] { return window.hostCallsNamed(QStringLiteral("setStartAtLogin")); };
  ASSERT_TRUE(processEventsUntil([&] { return !writes().empty(); }));
  EXPECT_EQ(writes()[0].arguments, Value(Value::Map{{"enabled", true}}));

  dialog.close();
  // Reopening drops the earlier answer and asks again, so the value found at the end is the one
  // the host kept.
  dialog.open(false);
  EXPECT_FALSE(dialog.startAtLoginOffered()) << "shown before the host answered again";
  ASSERT_TRUE(processEventsUntil([&] { return dialog.startAtLoginOffered(); }));
  EXPECT_TRUE(dialog.startAtLogin());
}

TEST(StartAtLogin, GoesBackWhenTheHostCannotChangeItAndHidesWhenTheHostHasNone) {
  StagedWindow readOnly({.startAtLoginWritable = false});
  SettingsDialogState& dialog = *readOnly.app().home().settingsDialog();
  dialog.open(false);
  ASSERT_TRUE(processEventsUntil([&] { return dialog.startAtLoginOffered(); }));
  dialog.setStartAtLogin(true);
  // This host refuses the write, so the switch must end up off again.
  ASSERT_TRUE(processEventsUntil([&] { return !dialog.startAtLogin(); }));

  StagedWindow without({.startAtLogin = std::nullopt});
  SettingsDialogState& plain = *without.app().home().settingsDialog();
  plain.open(false);
  // There is no event to wait for when nothing is offered, so a fixed time passes instead.
  processEventsFor(200);
  EXPECT_FALSE(plain.startAtLoginOffered());
}

TEST_F(SettingsDialogTest, TypedAddressesAreSavedAfterAPauseOrAtClosing) {
  dialog.setUrl(QStringLiteral("https://sync.example.org/s"));
  dialog.setUrl(QStringLiteral("https://sync.example.org/sync"));
  // The loopback address from SetUp has not been saved either: the edits so far fall within the
  // pause, and the settings still hold the default.
  EXPECT_EQ(controller.settings().syncServerUrl, QString(kDefaultSyncServerUrl))
      << "not while typing";
  ASSERT_TRUE(processEventsUntil(
      [&] { return controller.settings().syncServerUrl == u"https://sync.example.org/sync"; }));

  dialog.setUrl(QStringLiteral("  "));
  dialog.close();
  EXPECT_EQ(controller.settings().syncServerUrl, QString(kDefaultSyncServerUrl))
      << "closing saves at once; a cleared address is the default one";
  EXPECT_FALSE(home.dialogOpen());
}

TEST_F(SettingsDialogTest, SyncNowNeedsAKeyOfTwentyCharacters) {
  dialog.setKey(QString(19, u'k'));
  EXPECT_FALSE(dialog.canSyncNow());
  dialog.setKey(QString(20, u'k'));
  EXPECT_TRUE(dialog.canSyncNow());
}

TEST_F(SettingsDialogTest, SwitchingSyncOnWithoutAKeyGeneratesOne) {
  ASSERT_TRUE(dialog.key().isEmpty());
  // With no key there is nothing to overwrite, so generating needs no question first.
  EXPECT_FALSE(dialog.generateNeedsConfirmation());
  dialog.setSyncEnabled(true);
  EXPECT_GE(dialog.key().size(), AppSettings::kMinSyncKeyLength);
  EXPECT_TRUE(dialog.canSyncNow());
  EXPECT_TRUE(controller.settings().syncEnabled);
  EXPECT_EQ(controller.settings().syncKey, dialog.key());
}

TEST_F(SettingsDialogTest, CopyKeepsItsConfirmationUntilANewKeyIsGenerated) {
  dialog.copyKey();
  EXPECT_FALSE(dialog.keyCopied()) << "nothing to copy";
  // The spaces around the 21 letters must not reach the clipboard.
  dialog.setKey(QStringLiteral(" abcdefghijklmnopqrstu "));
  dialog.copyKey();
  EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("abcdefghijklmnopqrstu"));
  EXPECT_TRUE(dialog.keyCopied());
  dialog.setKey(QStringLiteral("abcdefghijklmnopqrstuv"));
  EXPECT_TRUE(dialog.keyCopied()) << "typing keeps it";
  EXPECT_TRUE(dialog.generateNeedsConfirmation());
  // Kept to show that generating replaces the key. It also withdraws the copied mark, since the
  // clipboard no longer holds the current key, and leaves sync switched on.
  const QString before = dialog.key();
  dialog.generateKey();
  EXPECT_FALSE(dialog.keyCopied());
  EXPECT_NE(dialog.key(), before);
  EXPECT_TRUE(dialog.syncEnabled());
}

TEST_F(SettingsDialogTest, AStoredValueOutsideTheChoicesShowsTheFirstWithoutSavingIt) {
  // Closed first because opening an open dialog keeps its draft; a fresh opening takes in the
  // stored hour.
  dialog.close();
  controller._updateSettings(controller.settings().copyWith({.defaultMorningHour = 5}));
  dialog.open(false);
  const QVariantMap morning = dialog.rows().value("morning").toMap();
  EXPECT_EQ(morning.value("index").toInt(), 0);
  EXPECT_EQ(morning.value("choices").toStringList().first(), QStringLiteral("06:00"));
  EXPECT_EQ(controller.settings().defaultMorningHour, 5);
  // With 06:00 at index 0, index 2 stores hour 8.
  dialog.chooseRow(QStringLiteral("morning"), 2);
  EXPECT_EQ(controller.settings().defaultMorningHour, 8);
}

TEST_F(SettingsDialogTest, OpeningAgainBringsTheDialogForwardAsItIs) {
  QSignalSpy raised(&dialog, &SettingsDialogState::raiseRequested);
  dialog.setUrl(QStringLiteral("https://typed.example"));
  dialog.open(false);
  EXPECT_EQ(raised.count(), 1);
  EXPECT_EQ(dialog.url(), QStringLiteral("https://typed.example"));
}

TEST_F(SettingsDialogTest, SyncNowShowsItsOutcomeInTheStatusLine) {
  dialog.setKey(QStringLiteral("abcdefghijklmnopqrstuvwx"));
  dialog.setSyncEnabled(true);
  // Switching on started a cycle of its own; Sync now is for when it has ended.
  ASSERT_TRUE(processEventsUntil(
      [&] { return controller.syncSnapshot().phase == SyncPhase::error; }, 10'000));
  // The cycle counts as running from the call itself, before the event loop turns, and a second
  // one is held off until it ends.
  dialog.syncNow();
  EXPECT_TRUE(dialog.syncing());
  EXPECT_FALSE(dialog.canSyncNow()) << "one at a time";
  ASSERT_TRUE(processEventsUntil([&] { return !dialog.syncing(); }, 10'000));
  EXPECT_TRUE(dialog.syncStatusText().startsWith(QStringLiteral("Sync error: ")))
      << dialog.syncStatusText().toStdString();
  EXPECT_EQ(dialog.syncStatusIcon(), QStringLiteral("error"));
  EXPECT_EQ(controller.settings().syncKey, QStringLiteral("abcdefghijklmnopqrstuvwx"))
      << "the draft was saved first";
}

TEST_F(SettingsDialogTest, OpenedToCheckForUpdatesItChecksByItself) {
  // Opening an open dialog merely brings it forward, so the one from SetUp is closed to get a real
  // opening with the check asked for.
  dialog.close();
  dialog.open(true);
  EXPECT_FALSE(dialog.checkingUpdates()) << "not before the dialog is drawn";
  EXPECT_EQ(dialog.updateResult(), QString());
  // The loopback refusal may come back within one turn of the loop: wait for the result.
  ASSERT_TRUE(processEventsUntil([&] { return !dialog.updateResult().isEmpty(); }, 10'000));
  EXPECT_FALSE(dialog.checkingUpdates());
  EXPECT_EQ(dialog.updateResult(), QStringLiteral("failed")) << "the release server is unreachable";
}

TEST_F(SettingsDialogTest, TheInstalledVersionAndAnOfferedUpdateAreShown) {
  EXPECT_TRUE(dialog.versionText().startsWith(QStringLiteral("Tickvale v")));
  dialog.close();
  // Puts the update into the controller while the dialog is closed. Opening without a check must
  // then show it as available, with its version in the heading.
  controller.setUpdateFound(
      UpdateInfo(UnverifiedRelease::make(QStringLiteral("linux"), "9.9.9", 99),
                 QStringLiteral("0.1.0"), std::nullopt));
  dialog.open(false);
  EXPECT_EQ(dialog.updateResult(), QStringLiteral("available"));
  EXPECT_EQ(dialog.updateHeading(), QStringLiteral("New version available: v9.9.9"));
}

}  // namespace
}  // namespace tickvale::testing
