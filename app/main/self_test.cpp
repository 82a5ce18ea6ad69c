#include "main/self_test.h"

#include <QDeadlineTimer>
#include <QPointer>
#include <QQmlComponent>
#include <QQuickItem>
#include <QQuickView>

#include <chrono>
#include <cstdio>
#include <memory>

#include <qcoro/qcorotimer.h>

#include "ui/qml_warning_count.h"

namespace tickvale {
namespace {

using namespace std::chrono_literals;

// Long enough for every opening animation of a page to finish.
constexpr auto kSettleTime = 900ms;
constexpr auto kFrameWait = 3s;

void report(const QString& line) { std::fprintf(stderr, "self-test: %s\n", qPrintable(line)); }

// Waits for the window's next frame, at most kFrameWait. The render thread may swap twice before
// the event loop delivers the first swap: what the second swap queues goes to a receiver that
// lives only as long as this wait.
QCoro::Task<> nextFrame(QQuickView& window) {
  bool swapped = false;
  const QObject receiver;
  QObject::connect(
      &window, &QQuickWindow::frameSwapped, &receiver, [&swapped] { swapped = true; },
      Qt::SingleShotConnection);
  const QPointer<QQuickView> guard(&window);
  const QDeadlineTimer deadline(kFrameWait);
  while (!swapped && guard && !deadline.hasExpired()) co_await QCoro::sleepFor(10ms);
}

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
  co_await nextFrame(window);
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
