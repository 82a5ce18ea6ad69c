#include <QDeadlineTimer>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QProcess>
#include <QRegularExpression>
#include <QScreen>
#include <QSet>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <optional>

namespace {

QString runXwininfo(const QStringList& arguments) {
  QProcess xwininfo;
  xwininfo.start(QStringLiteral("xwininfo"), arguments);
  if (!xwininfo.waitForFinished(5000) || xwininfo.exitCode() != 0) return {};
  return QString::fromUtf8(xwininfo.readAllStandardOutput());
}

// Where xwininfo reports Tickvale's mapped main window; none while it is not on screen. The
// window is found by its class, since Qt also keeps a 1x1 helper window with the same name.
std::optional<QRect> mappedTickvaleWindow() {
  const QRegularExpression mainWindow(
      QStringLiteral("(0x[0-9a-f]+) \"Tickvale\": \\(\"tickvale\" \"Tickvale\"\\)"));
  const QString id =
      mainWindow.match(runXwininfo({QStringLiteral("-root"), QStringLiteral("-tree")})).captured(1);
  if (id.isEmpty()) return std::nullopt;
  const QString info = runXwininfo({QStringLiteral("-id"), id});
  if (!info.contains(QStringLiteral("Map State: IsViewable"))) return std::nullopt;
  auto number = [&info](const char* label) {
    const QRegularExpression pattern(QString::fromLatin1(label) + QStringLiteral(":\\s+(-?\\d+)"));
    return pattern.match(info).captured(1).toInt();
  };
  return QRect(number("Absolute upper-left X"), number("Absolute upper-left Y"), number("Width"),
               number("Height"));
}

std::optional<QRect> waitForMappedWindow(QProcess& tickvale, int timeoutMs) {
  QDeadlineTimer deadline(timeoutMs);
  while (!deadline.hasExpired() && tickvale.state() == QProcess::Running) {
    if (auto window = mappedTickvaleWindow()) return window;
    QThread::msleep(100);
  }
  return std::nullopt;
}

int distinctColours(const QImage& image) {
  QSet<QRgb> colours;
  for (int y = 0; y < image.height(); y += 2) {
    for (int x = 0; x < image.width(); x += 2) colours.insert(image.pixel(x, y));
  }
  return colours.size();
}

TEST(SmokeTest, TheRealWindowOpensDrawsAndEndsCleanly) {
  if (qEnvironmentVariableIsEmpty("DISPLAY")) GTEST_SKIP() << "needs an X server (scripts/test)";
  QTemporaryDir dataHome;
  QProcess tickvale;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QStringLiteral("XDG_DATA_HOME"), dataHome.path());
  tickvale.setProcessEnvironment(environment);
  tickvale.setProcessChannelMode(QProcess::ForwardedChannels);
  tickvale.start(qEnvironmentVariable("TICKVALE_EXECUTABLE"), {});
  ASSERT_TRUE(tickvale.waitForStarted(5000));

  const std::optional<QRect> window = waitForMappedWindow(tickvale, 20000);
  ASSERT_TRUE(window.has_value()) << "the window was not mapped within 20 s";
  EXPECT_EQ(window->size(), QSize(380, 740));

  // Give the first frames a moment, then look at what is on screen inside the window.
  QImage shot;
  for (int attempt = 0; attempt < 50 && distinctColours(shot) < 2; ++attempt) {
    QThread::msleep(100);
    shot = QGuiApplication::primaryScreen()
               ->grabWindow(0, window->x(), window->y(), window->width(), window->height())
               .toImage();
  }
  EXPECT_GE(distinctColours(shot), 2) << "the window shows a blank page";

  const QString supportDirectory = dataHome.filePath(QStringLiteral("Tickvale"));
  EXPECT_TRUE(QFileInfo(supportDirectory).isDir());

  // A second launch hands over to the running Tickvale and ends; the first one stays.
  QProcess secondLaunch;
  secondLaunch.setProcessEnvironment(environment);
  secondLaunch.setProcessChannelMode(QProcess::ForwardedChannels);
  secondLaunch.start(qEnvironmentVariable("TICKVALE_EXECUTABLE"), {QStringLiteral("--quick-add")});
  ASSERT_TRUE(secondLaunch.waitForFinished(10000)) << "the second launch did not end";
  EXPECT_EQ(secondLaunch.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(secondLaunch.exitCode(), 0);
  EXPECT_EQ(tickvale.state(), QProcess::Running);
  EXPECT_TRUE(waitForMappedWindow(tickvale, 5000).has_value());

  tickvale.terminate();
  ASSERT_TRUE(tickvale.waitForFinished(5000)) << "Tickvale did not end within 5 s";
  EXPECT_EQ(tickvale.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(tickvale.exitCode(), 0);
}

}  // namespace
