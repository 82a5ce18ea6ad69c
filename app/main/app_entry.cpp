#include "engine/app_entry.h"

#include <QQmlEngine>
#include <QQuickView>

#include <qcoro/qcorotask.h>

#include "core/bridge/desktop_bridge.h"
#include "engine/method_channel.h"

namespace tickvale {
namespace {

const QUrl kPlaceholderPage(QStringLiteral("qrc:/qt/qml/Tickvale/Ui/Placeholder.qml"));

QCoro::Task<> runEntry(EngineContext context) {
  // QLocale carries its date-formatting data for every locale; nothing to prepare.
  DesktopBridge bridge(context.channel);
  co_await bridge.getSupportDirectory();

  context.window.engine()->addImportPath(QStringLiteral("qrc:/qt/qml"));
  context.window.setResizeMode(QQuickView::SizeRootObjectToView);
  context.window.setSource(kPlaceholderPage);
}

}  // namespace

void startApp(EngineContext context) { runEntry(context); }

}  // namespace tickvale
