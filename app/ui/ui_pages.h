#pragma once

#include <QList>
#include <QUrl>
#include <QVariantMap>

namespace tickvale {

class AppShellState;
class HomeScreenState;
class WindowTheme;

// A page of the window with what it needs to be built.
struct UiPage {
  QUrl url;
  QVariantMap properties;
};

struct UiPages {
  static const QUrl kAppShell;
  static const QUrl kStartupError;

  static UiPage appShell(AppShellState& shell, HomeScreenState& home, WindowTheme& theme);
  static UiPage startupError(const QString& heading, const QString& detail,
                             const QString& quitText);
  // Every page the window can show, with sample inputs where a page needs texts of its own:
  // what the self-test loads.
  static QList<UiPage> all(AppShellState& shell, HomeScreenState& home, WindowTheme& theme);
};

}  // namespace tickvale
