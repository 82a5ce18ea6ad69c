#include "main/app_launch.h"

#include <QDir>
#include <QLocale>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickView>

#include <cstdio>
#include <exception>

#include <qcoro/qcorotask.h>

#include "core/bridge/desktop_bridge.h"
#include "core/i18n/app_strings.h"
#include "core/i18n/language_choice.h"
#include "engine/method_channel.h"
#include "main/self_test.h"
#include "main/tickvale_app.h"
#include "ui/ui_module.h"
#include "ui/ui_pages.h"

namespace tickvale {
namespace {

// Without its store or its window Tickvale cannot run; the user is told why instead of seeing it
// vanish, and the reason goes to the log too.
void showStartupError(QQuickView& window, const QString& heading, const QString& detail) {
  std::fprintf(stderr, "tickvale: %s\n%s\n", qPrintable(heading), qPrintable(detail));
  const AppStrings strings = AppStrings::of(fallbackLangForLocale(QLocale::system()));
  const UiPage page = UiPages::startupError(heading, detail, strings.quit());
  window.setInitialProperties(page.properties);
  window.setSource(page.url);
}

QString describe(const QList<QQmlError>& errors) {
  QStringList lines;
  for (const QQmlError& error : errors) lines.append(error.toString());
  return lines.join(u'\n');
}

TickvaleAppState::Environment environmentFor(const EngineContext& context) {
  return {.clock = systemClock(),
          .channel = context.channel,
          .systemLanguageCode = languageCodeOf(QLocale::system()),
          .updateErrorCode = qEnvironmentVariable("TICKVALE_UPDATE_ERROR"),
          .systemTrayAvailable = context.systemTrayAvailable,
          .quickAddShortcut = context.quickAddShortcut};
}

}  // namespace

QCoro::Task<> launchApp(EngineContext context) {
  // QLocale carries its date-formatting data for every locale; nothing to prepare.
  context.window.engine()->addImportPath(QStringLiteral("qrc:/qt/qml"));
  context.window.setResizeMode(QQuickView::SizeRootObjectToView);
  prepareUiModule();
  // The page's imports and types compile on the QML loader thread while the store opens and
  // the controller reads it; the window's load of the page then finds them ready.
  const QQmlComponent pageAhead(context.window.engine(), UiPages::kAppShell,
                                QQmlComponent::Asynchronous);
  const AppStrings systemStrings = AppStrings::of(fallbackLangForLocale(QLocale::system()));

  DesktopBridge bridge(context.channel);
  std::unique_ptr<ReminderDatabase> store;
  QString databasePath;
  try {
    const QString directory = co_await bridge.getSupportDirectory();
    databasePath = QDir(directory).filePath(QStringLiteral("tickvale.db"));
    store = ReminderDatabase::openFile(databasePath, systemClock());
  } catch (const std::exception& error) {
    showStartupError(context.window, systemStrings.storeOpenFailed(),
                     databasePath + u'\n' + QString::fromLocal8Bit(error.what()));
    if (context.selfTestFinished) context.selfTestFinished(false);
    co_return;
  }

  TickvaleApp* app = nullptr;
  try {
    app = new TickvaleApp(std::move(store), environmentFor(context), &context.window);
  } catch (const std::exception& error) {
    // The first reads and writes of the store happen here: a full disk or a lock held too long
    // fails them, and the user is told so rather than shown a blank window.
    showStartupError(context.window, systemStrings.storeOpenFailed(),
                     databasePath + u'\n' + QString::fromLocal8Bit(error.what()));
    if (context.selfTestFinished) context.selfTestFinished(false);
    co_return;
  }
  if (context.selfTestFinished) {
    const bool passed =
        co_await runSelfTest(context.window, UiPages::all(app->shell(), app->home(), app->theme()));
    context.selfTestFinished(passed);
    co_return;
  }
  const QList<QQmlError> errors = app->showIn(context.window);
  if (!errors.isEmpty()) {
    showStartupError(context.window, systemStrings.windowLoadFailed(), describe(errors));
  }
}

}  // namespace tickvale
