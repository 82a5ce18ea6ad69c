// The home screen's first frame with 1,000 reminders, beside a bare Qt Quick window of the same
// size drawn in the same run: from building the window's content to its first frame on screen.
// Run under an X server and a session bus, as the app runs:
//   xvfb-run -s "-screen 0 1280x1024x24" dbus-run-session -- first_frame_bench
// app_ms and qml_ms split the home window's time into building the window and the app, and
// loading the page; second_ms is when the second frame was swapped (the rows and the composer are
// built once the first is on screen).
// rss_mib is the process's resident memory after the run. A process's first window pays for
// loading fonts, libraries and compiling shaders: run one benchmark per process with
// --benchmark_filter=Bare or =Home and --benchmark_min_time=0.0001 for a cold start.
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickView>
#include <QTemporaryDir>

#include <vector>

#include <benchmark/benchmark.h>

#include "engine/app_entry.h"
#include "main/tickvale_app.h"
#include "manual_clock.h"
#include "ui/ui_module.h"
#include "ui/ui_pages.h"

namespace tickvale {
namespace {

constexpr QSize kWindowSize{380, 740};
constexpr int kReminders = 1'000;
const QDateTime kNow(QDate(2026, 12, 16), QTime(10, 0));

// The timer's readings when the window's first frames were swapped: read in the signal, since a
// window that animates draws more frames before the event loop returns. QML handlers of the
// signal run before this reading, so the page must not build anything in them.
class FrameWatch {
 public:
  FrameWatch(QQuickWindow& window, const QElapsedTimer& timer) : _window(window) {
    _connection = QObject::connect(&window, &QQuickWindow::frameSwapped,
                                   [this, &timer] { _swappedNs.push_back(timer.nsecsElapsed()); });
  }
  ~FrameWatch() { QObject::disconnect(_connection); }

  // Shows the window and returns the reading at the given frame, counted from 1.
  qint64 showAndWait(int frame = 1) {
    _window.show();
    QDeadlineTimer deadline(10'000);
    while (int(_swappedNs.size()) < frame && !deadline.hasExpired()) {
      QGuiApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    if (int(_swappedNs.size()) < frame) qFatal("the window drew too few frames");
    return _swappedNs[frame - 1];
  }

 private:
  QQuickWindow& _window;
  QMetaObject::Connection _connection;
  std::vector<qint64> _swappedNs;
};

double residentMiB() {
  QFile status(QStringLiteral("/proc/self/status"));
  if (!status.open(QIODevice::ReadOnly)) return 0;
  for (const QByteArray& line : status.readAll().split('\n')) {
    if (line.startsWith("VmRSS:"))
      return line.mid(6).trimmed().split(' ').first().toDouble() / 1024;
  }
  return 0;
}

void BM_BareWindowFirstFrame(benchmark::State& state) {
  QTemporaryDir directory;
  const QString page = directory.filePath(QStringLiteral("Bare.qml"));
  QFile file(page);
  if (!file.open(QIODevice::WriteOnly)) qFatal("cannot write the bare page");
  file.write("import QtQuick\nRectangle { color: \"white\"; Text { text: \"Tickvale\" } }\n");
  file.close();
  for (auto _ : state) {
    QElapsedTimer timer;
    timer.start();
    QQuickView view;
    view.setResizeMode(QQuickView::SizeRootObjectToView);
    view.resize(kWindowSize);
    FrameWatch frames(view, timer);
    view.setSource(QUrl::fromLocalFile(page));
    if (view.status() != QQuickView::Ready) qFatal("the bare page did not load");
    state.SetIterationTime(frames.showAndWait() / 1e9);
  }
  state.counters["rss_mib"] = residentMiB();
}
BENCHMARK(BM_BareWindowFirstFrame)->Unit(benchmark::kMillisecond)->UseManualTime();

void BM_HomeFirstFrame(benchmark::State& state) {
  testing::ManualClock clock(kNow);
  for (auto _ : state) {
    QTemporaryDir directory;
    auto store =
        ReminderDatabase::openFile(directory.filePath(QStringLiteral("tickvale.db")), clock);
    for (int n = 0; n < kReminders; ++n) {
      store->createReminder(clock.nowMs() + (n - 100) * 600'000,
                            QStringLiteral("reminder %1").arg(n));
    }
    MethodChannel appEnd(kHostChannelName);

    // In the order Tickvale starts: the host's window, then App, which sets its page compiling
    // before it builds itself on the opened store.
    QElapsedTimer timer;
    timer.start();
    QQuickView view;
    view.engine()->addImportPath(QStringLiteral("qrc:/qt/qml"));
    view.setResizeMode(QQuickView::SizeRootObjectToView);
    view.resize(kWindowSize);
    prepareUiModule();
    const QQmlComponent pageAhead(view.engine(), UiPages::kAppShell, QQmlComponent::Asynchronous);
    TickvaleApp app(std::move(store),
                    {.clock = clock, .channel = appEnd, .systemLanguageCode = "en"});
    const double built = timer.nsecsElapsed() / 1e6;
    FrameWatch frames(view, timer);
    if (!app.showIn(view).isEmpty()) qFatal("the window's content did not load");
    const double loaded = timer.nsecsElapsed() / 1e6;
    const qint64 swappedNs = frames.showAndWait();
    state.counters["second_ms"] = frames.showAndWait(2) / 1e6;
    state.counters["app_ms"] = built;
    state.counters["qml_ms"] = loaded - built;
    state.SetIterationTime(swappedNs / 1e9);
  }
  state.counters["rss_mib"] = residentMiB();
}
BENCHMARK(BM_HomeFirstFrame)->Unit(benchmark::kMillisecond)->UseManualTime();

}  // namespace
}  // namespace tickvale

int main(int argc, char** argv) {
  QGuiApplication application(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
