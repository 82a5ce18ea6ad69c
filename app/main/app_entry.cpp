#include "engine/app_entry.h"

#include <QDir>
#include <QLocale>
#include <QQmlEngine>
#include <QQuickView>

#include <exception>

#include <qcoro/qcorotask.h>

#include "core/bridge/desktop_bridge.h"
#include "core/i18n/app_strings.h"
#include "core/i18n/language_choice.h"
#include "engine/method_channel.h"
#include "main/tickvale_app.h"

namespace tickvale {
namespace {

const QUrl kPlaceholderPage(QStringLiteral("qrc:/qt/qml/Tickvale/Ui/Placeholder.qml"));
const QUrl kStartupErrorPage(QStringLiteral("qrc:/qt/qml/Tickvale/Ui/StartupError.qml"));

const Clock& systemClock() {
  static const SystemClock clock;
  return clock;
}

// Without its store Tickvale cannot run; the user is told why instead of seeing it vanish.
void showStartupError(QQuickView& window, const QString& detail) {
  const AppStrings strings = AppStrings::of(fallbackLangForLocale(QLocale::system()));
  window.setInitialProperties({{QStringLiteral("heading"), strings.storeOpenFailed()},
                               {QStringLiteral("detail"), detail},
                               {QStringLiteral("quitText"), strings.quit()}});
  window.setSource(kStartupErrorPage);
}

TickvaleAppState::Environment environmentFor(MethodChannel& channel) {
  return {.clock = systemClock(),
          .channel = channel,
          .systemLanguageCode = QLocale::system().name().section(u'_', 0, 0),
          .updateErrorCode = qEnvironmentVariable("TICKVALE_UPDATE_ERROR")};
}

QCoro::Task<> runEntry(EngineContext context) {
  // QLocale carries its date-formatting data for every locale; nothing to prepare.
  context.window.engine()->addImportPath(QStringLiteral("qrc:/qt/qml"));
  context.window.setResizeMode(QQuickView::SizeRootObjectToView);

  DesktopBridge bridge(context.channel);
  std::unique_ptr<ReminderDatabase> store;
  QString databasePath;
  try {
    const QString directory = co_await bridge.getSupportDirectory();
    databasePath = QDir(directory).filePath(QStringLiteral("tickvale.db"));
    store = ReminderDatabase::openFile(databasePath, systemClock());
  } catch (const std::exception& error) {
    showStartupError(context.window, databasePath + u'\n' + QString::fromLocal8Bit(error.what()));
    co_return;
  }

  auto* app = new TickvaleApp(std::move(store), environmentFor(context.channel), &context.window);
  TickvaleAppState* state = app->state();
  QObject::connect(&context.window, &QQuickWindow::frameSwapped, state,
                   &TickvaleAppState::firstFrameShown, Qt::SingleShotConnection);
  context.window.setSource(kPlaceholderPage);
}

}  // namespace

void startApp(EngineContext context) { runEntry(context); }

}  // namespace tickvale
