/*
 * Checks the Russian, English and French texts that AppStrings hands out. Each test gets its
 * strings from AppStrings::of(lang), calls one or more of its methods and compares the result with
 * a literal, or with another text from the same object where the rule is that two inputs read
 * alike. The tests share no mutable state and can run in any order. Besides wording, they fix the
 * fallbacks for blank text, unknown error codes and an absent progress value.
 */
#include <gtest/gtest.h>

#include "core/i18n/app_strings.h"

namespace tickvale {
namespace {

// Read by the menu label test alone; the sync error loop goes through kAppLangs instead. A further
// language gets no menu label check until it is listed here as well.
const AppLang kLanguages[] = {AppLang::ru, AppLang::en, AppLang::fr};

TEST(AppStringsTest, ReminderTitleFallsBackOnlyForBlankText) {
  const std::optional<QString> bob = QStringLiteral("Bob");
  const struct {
    AppLang lang;
    QString text;
    // An absent origin and one made of spaces give the same result: the plain "Message" without a
    // sender.
    std::optional<QString> origin;
    // Matters only once the text is blank, as the first row shows: " call Bob " comes back with
    // its spaces and no sender. In the fallback the origin is tested for blankness but inserted
    // untrimmed, so " Аня" leaves two spaces after "от".
    bool withOrigin;
    QString expected;
  } cases[] = {
      {AppLang::en, QStringLiteral(" call Bob "), bob, true, QStringLiteral(" call Bob ")},
      {AppLang::en, QStringLiteral("   "), bob, true, QStringLiteral("Message from Bob")},
      {AppLang::en, QStringLiteral("   "), bob, false, QStringLiteral("Message")},
      {AppLang::en, QString(), QStringLiteral("  "), true, QStringLiteral("Message")},
      {AppLang::en, QString(), std::nullopt, true, QStringLiteral("Message")},
      {AppLang::ru, QString(), QStringLiteral(" Аня"), true, QStringLiteral("Сообщение от  Аня")},
      {AppLang::fr, QStringLiteral("\t"), bob, true, QStringLiteral("Message de Bob")},
  };
  for (const auto& testCase : cases) {
    EXPECT_EQ(AppStrings::of(testCase.lang)
                  .reminderTitle(testCase.text, testCase.origin, testCase.withOrigin),
              testCase.expected);
  }
}

TEST(AppStringsTest, CountedAndParameterisedTexts) {
  EXPECT_EQ(AppStrings::of(AppLang::ru).menuMoreReminders(2),
            QStringLiteral("Ещё 2… — показать все"));
  EXPECT_EQ(AppStrings::of(AppLang::en).menuMoreReminders(2), QStringLiteral("2 more… — show all"));
  EXPECT_EQ(AppStrings::of(AppLang::fr).menuMoreReminders(12),
            QStringLiteral("12 de plus… — tout afficher"));
  EXPECT_EQ(AppStrings::of(AppLang::fr).syncStatusError(QStringLiteral("HTTP 500: x")),
            QStringLiteral("Erreur de synchro : HTTP 500: x"));
  // "insecure" is a code and not a message: syncStatusError swaps it for insecureSyncAddress()
  // before adding its prefix. Passing the explanation itself must therefore give the same text.
  for (const AppLang lang : kAppLangs) {
    const AppStrings strings = AppStrings::of(lang);
    EXPECT_EQ(strings.syncStatusError(QStringLiteral("insecure")),
              strings.syncStatusError(strings.insecureSyncAddress()))
        << "the refused address is explained in the interface language";
  }
  // The loop above would also pass if two languages shared one explanation, so this pins a piece
  // of the French wording.
  EXPECT_TRUE(AppStrings::of(AppLang::fr).insecureSyncAddress().contains(u"en clair"));
  EXPECT_EQ(AppStrings::of(AppLang::ru).syncStatusOk(QStringLiteral("09:05")),
            QStringLiteral("Синхронизировано в 09:05"));
  // The method adds the "v" itself, so callers pass the bare number; updateVersionChange below
  // adds none.
  EXPECT_EQ(AppStrings::of(AppLang::en).updateAvailableVersion(QStringLiteral("1.4.0")),
            QStringLiteral("New version available: v1.4.0"));
  EXPECT_EQ(
      AppStrings::of(AppLang::ru).updateVersionChange(QStringLiteral("1.3"), QStringLiteral("1.4")),
      QStringLiteral("1.3 → 1.4"));
}

TEST(AppStringsTest, InstallErrorsMatchCodesExactly) {
  const AppStrings en = AppStrings::of(AppLang::en);
  const QString anyOther =
      QStringLiteral("Could not update the app. The current version was kept.");
  EXPECT_EQ(en.updateInstallError(QStringLiteral("integrity")),
            en.updateInstallError(QStringLiteral("signature")));
  EXPECT_EQ(en.updateInstallError(QStringLiteral("busy")),
            QStringLiteral("An update is already in progress."));
  EXPECT_EQ(en.updateInstallError(QStringLiteral("rollback")),
            QStringLiteral("The update failed to start. The previous version was restored."));
  // Codes are matched with their case: "Busy" is not "busy" and gets the general text, as does a
  // null string.
  EXPECT_EQ(en.updateInstallError(QStringLiteral("Busy")), anyOther);
  EXPECT_EQ(en.updateInstallError(QString()), anyOther);
  EXPECT_EQ(AppStrings::of(AppLang::fr).updateInstallError(QStringLiteral("version")),
            QStringLiteral("Cette version est déjà installée ou plus ancienne."));
}

TEST(AppStringsTest, StageLabelsAddTheRoundedPercentage) {
  const AppStrings en = AppStrings::of(AppLang::en);
  EXPECT_EQ(en.updateStageLabel(UpdateStage::downloading), QStringLiteral("Downloading"));
  // 42.5 percent becomes 43, so the value is rounded and not cut off.
  EXPECT_EQ(en.updateStageLabel(UpdateStage::downloading, 0.425),
            QStringLiteral("Downloading 43%"));
  EXPECT_EQ(en.updateStageLabel(UpdateStage::downloading, 1.0), QStringLiteral("Downloading 100%"));
  // Zero progress still prints "0%". Only a call without the second argument gives the bare label.
  EXPECT_EQ(AppStrings::of(AppLang::ru).updateStageLabel(UpdateStage::verifying, 0.0),
            QStringLiteral("Проверка подписи и файла… 0%"));
}

TEST(AppStringsTest, MenuLabelsCoverEveryFixedKeyInEachLanguage) {
  // QMap::keys() returns keys in ascending order, so this list must stay sorted: "snooze10m"
  // precedes "snooze1h" because '0' sorts before 'h'. The comparison fails on an extra key as well
  // as on a missing one.
  const QStringList fixedKeys = {
      "appTitle", "checkUpdates", "delete",   "done",        "evening", "noActive",
      "open",     "openApp",      "overdue",  "quickAdd",    "quitApp", "runningWithoutTray",
      "settings", "snooze10m",    "snooze1h", "snoozeUntil", "tomorrow"};
  for (AppLang lang : kLanguages) {
    const QMap<QString, QString> labels = AppStrings::of(lang).menuLabels();
    EXPECT_EQ(labels.keys(), fixedKeys);
    for (const QString& text : labels) EXPECT_FALSE(text.isEmpty());
  }
  EXPECT_EQ(AppStrings::of(AppLang::fr).menuLabels().value("settings"),
            QStringLiteral("Paramètres…"));
  EXPECT_EQ(AppStrings::of(AppLang::en).menuLabels().value("checkUpdates"),
            QStringLiteral("Check for Updates…"));
}

}  // namespace
}  // namespace tickvale
