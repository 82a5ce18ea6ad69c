/*
 * Pairs the address of each QML page with the initial properties it is built from. The shell page
 * receives pointers to state objects the caller owns, so they must outlive it, while the error
 * page receives plain strings. The full list goes through the same two functions, so its entries
 * carry the same property names.
 */
#include "ui/ui_pages.h"

#include "core/i18n/app_strings.h"
#include "ui/app_shell_state.h"
#include "ui/home/home_screen_state.h"

namespace tickvale {

const QUrl UiPages::kAppShell(QStringLiteral("qrc:/qt/qml/Tickvale/Ui/AppShell.qml"));
const QUrl UiPages::kStartupError(QStringLiteral("qrc:/qt/qml/Tickvale/Ui/StartupError.qml"));

UiPage UiPages::appShell(AppShellState& shell, HomeScreenState& home, WindowTheme& theme) {
  return {kAppShell,
          {{QStringLiteral("shell"), QVariant::fromValue(&shell)},
           {QStringLiteral("home"), QVariant::fromValue(&home)},
           {QStringLiteral("theme"), QVariant::fromValue(&theme)}}};
}

UiPage UiPages::startupError(const QString& heading, const QString& detail,
                             const QString& quitText) {
  return {kStartupError,
          {{QStringLiteral("heading"), heading},
           {QStringLiteral("detail"), detail},
           {QStringLiteral("quitText"), quitText}}};
}

QList<UiPage> UiPages::all(AppShellState& shell, HomeScreenState& home, WindowTheme& theme) {
  // English is fixed here, so the sample texts do not depend on settings.
  const AppStrings strings = AppStrings::of(AppLang::en);
  return {
      appShell(shell, home, theme),
      startupError(strings.storeOpenFailed(), QStringLiteral("/tmp/tickvale.db"), strings.quit())};
}

}  // namespace tickvale
