#include "main/self_test.h"

#include <QPointer>
#include <QQmlComponent>
#include <QQuickItem>
#include <QQuickView>

#include <chrono>
#include <cstdio>
#include <memory>

#include <qcoro/qcorosignal.h>
#include <qcoro/qcorotimer.h>

namespace tickvale {
namespace {

using namespace std::chrono_literals;

// Long enough for every opening animation of a page to finish.
constexpr auto kSettleTime = 900ms;
constexpr auto kFrameWait = 3s;

// Counts what the QML engine warns about while it exists; everything still reaches the previous
// handler, so the messages are in the log as well.
class QmlWarningCount {
 public:
  QmlWarningCount() : _previous(qInstallMessageHandler(&QmlWarningCount::_handle)) {
    _active = this;
  }
  ~QmlWarningCount() {
    qInstallMessageHandler(_previous);
    _active = nullptr;
  }
  QmlWarningCount(const QmlWarningCount&) = delete;
  QmlWarningCount& operator=(const QmlWarningCount&) = delete;

  int count() const { return _count; }

 private:
  static bool _fromQml(const QMessageLogContext& context, const QString& message) {
    const QLatin1StringView category(context.category ? context.category : "");
    const QString file = QString::fromUtf8(context.file ? context.file : "");
    return category.startsWith(QLatin1StringView("qml")) ||
           category.startsWith(QLatin1StringView("js")) ||
           category.startsWith(QLatin1StringView("qt.qml")) ||
           category.startsWith(QLatin1StringView("qt.quick")) || file.endsWith(u".qml") ||
           message.startsWith(u"qrc:/") || message.startsWith(u"file:/");
  }

  static void _handle(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (_active && type != QtDebugMsg && type != QtInfoMsg && _fromQml(context, message)) {
      ++_active->_count;
    }
    if (_active && _active->_previous) _active->_previous(type, context, message);
  }

  static inline QmlWarningCount* _active = nullptr;
  QtMessageHandler _previous;
  int _count = 0;
};

void report(const QString& line) { std::fprintf(stderr, "self-test: %s\n", qPrintable(line)); }

QCoro::Task<bool> loadPage(QQuickView& window, const UiPage& page) {
  QQmlComponent component(window.engine(), page.url);
  std::unique_ptr<QObject> object(component.createWithInitialProperties(page.properties));
  auto* item = qobject_cast<QQuickItem*>(object.get());
  if (!item) {
    report(page.url.toString() + QStringLiteral(": ") + component.errorString());
    co_return false;
  }
  item->setParentItem(window.contentItem());
  item->setSize(window.contentItem()->size());
  const QPointer<QQuickView> guard(&window);
  co_await qCoro(&window, &QQuickWindow::frameSwapped, kFrameWait);
  co_await QCoro::sleepFor(kSettleTime);
  co_return !guard.isNull();
}

}  // namespace

QCoro::Task<bool> runSelfTest(QQuickView& window, QList<UiPage> pages) {
  QmlWarningCount warnings;
  bool loaded = true;
  for (const UiPage& page : pages) {
    report(QStringLiteral("loading ") + page.url.toString());
    loaded = co_await loadPage(window, page) && loaded;
  }
  if (warnings.count() > 0) report(QStringLiteral("%1 QML warnings").arg(warnings.count()));
  co_return loaded&& warnings.count() == 0;
}

}  // namespace tickvale
