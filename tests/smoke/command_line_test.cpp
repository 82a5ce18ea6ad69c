// The iCalendar commands as a user runs them from a terminal, against the store of a Tickvale
// that is running: the imported reminder shows in the running app's tray menu at once.
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

using ::testing::HasSubstr;

// Used in two ways: its owner on the session bus shows that the app is up, and trayMenu()
// addresses its call to it.
const QString kTickvaleName = QStringLiteral("org.tickvale.Tickvale");

struct CommandRun {
  int exitCode = -1;
  QString out;
  QString err;
};

// A Tickvale of a throw-away user, started in the background as at login.
class RunningTickvale : public ::testing::Test {
 protected:
  // A skip or a failed ASSERT here keeps the test body from running, but TearDown() still runs.
  void SetUp() override {
    if (qEnvironmentVariableIsEmpty("DISPLAY")) GTEST_SKIP() << "needs an X server (scripts/test)";
    _environment = QProcessEnvironment::systemEnvironment();
    // Data and configuration both go to the temporary directory, away from those of the user
    // running the tests. command() copies this environment, which is how the commands reach the
    // running app's store.
    _environment.insert(QStringLiteral("XDG_DATA_HOME"), _home.filePath(QStringLiteral("data")));
    _environment.insert(QStringLiteral("XDG_CONFIG_HOME"),
                        _home.filePath(QStringLiteral("config")));
    _app.setProcessEnvironment(_environment);
    // The app's output appears among the test's own, which helps when it fails to start.
    _app.setProcessChannelMode(QProcess::ForwardedChannels);
    _app.start(executable(), {QStringLiteral("--background")});
    ASSERT_TRUE(_app.waitForStarted(5000));
    // waitForStarted() only tells that the process exists. The tests need the app to be on the
    // bus, so its name is awaited as well.
    ASSERT_TRUE(waitFor([] {
      return QDBusConnection::sessionBus().interface()->isServiceRegistered(kTickvaleName).value();
    })) << "Tickvale did not take its name on the session bus";
  }

  void TearDown() override {
    // Also the way out after a skip or a failed start, when there is nothing to stop.
    if (_app.state() == QProcess::NotRunning) return;
    // Asks the app to quit and kills it only if it is still there after ten seconds.
    _app.terminate();
    if (!_app.waitForFinished(10000)) _app.kill();
  }

  // Empty when the variable is not set; the start in SetUp() then fails.
  static QString executable() { return qEnvironmentVariable("TICKVALE_EXECUTABLE"); }

  static bool waitFor(const std::function<bool()>& condition, int timeoutMs = 15000) {
    QDeadlineTimer deadline(timeoutMs);
    while (!deadline.hasExpired()) {
      if (condition()) return true;
      QThread::msleep(100);
    }
    // One last look after the deadline, for a condition that came true during the final sleep.
    return condition();
  }

  // A command as typed into a terminal: without a display, as over ssh.
  CommandRun command(const QStringList& arguments) {
    QProcess run;
    QProcessEnvironment environment = _environment;
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    run.setProcessEnvironment(environment);
    run.start(executable(), arguments);
    // A command that hangs is killed after 30 seconds, so that it cannot hold up the test run.
    if (!run.waitForFinished(30000)) run.kill();
    return {run.exitCode(), QString::fromUtf8(run.readAllStandardOutput()),
            QString::fromUtf8(run.readAllStandardError())};
  }

  // The labels of the running app's tray menu, as a panel reads them.
  static QString trayMenu() {
    QProcess dbusSend;
    // Asks for the menu from its root, item 0, with -1 for all levels below and an empty list for
    // all properties. The printed reply is returned whole, for callers to search for a label.
    dbusSend.start(QStringLiteral("dbus-send"),
                   {QStringLiteral("--session"), QStringLiteral("--print-reply"),
                    QStringLiteral("--dest=") + kTickvaleName, QStringLiteral("/MenuBar"),
                    QStringLiteral("com.canonical.dbusmenu.GetLayout"), QStringLiteral("int32:0"),
                    QStringLiteral("int32:-1"), QStringLiteral("array:string:")});
    dbusSend.waitForFinished(5000);
    return QString::fromUtf8(dbusSend.readAllStandardOutput());
  }

  QString writeFile(const QString& name, const QByteArray& contents) {
    const QString path = _home.filePath(name);
    // Closed on return, which writes out what is buffered, so a command started afterwards reads
    // the whole file.
    QFile file(path);
    if (file.open(QIODevice::WriteOnly)) file.write(contents);
    return path;
  }

  // Only forms the path; the file need not exist, as with an export's target.
  QString path(const QString& name) const { return _home.filePath(name); }

 private:
  // Declared before _app and so destroyed after it: the directory is still there while the process
  // object goes.
  QTemporaryDir _home;
  QProcessEnvironment _environment;
  QProcess _app;
};

QByteArray todoDueTomorrow(const char* uid, const char* summary) {
  // A day ahead of now, so the reminder is not yet due whenever the test runs. The quoted T and Z
  // are literal, giving the form 20300102T030405Z.
  const QString due = QDateTime::currentDateTimeUtc().addDays(1).toString(u"yyyyMMdd'T'HHmmss'Z'");
  return "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Tests//EN\r\nBEGIN:VTODO\r\nUID:" +
         QByteArray(uid) + "\r\nSUMMARY:" + summary + "\r\nDUE:" + due.toLatin1() +
         "\r\nEND:VTODO\r\nEND:VCALENDAR\r\n";
}

TEST_F(RunningTickvale, AnImportShowsInTheRunningAppAndAnExportHoldsIt) {
  const CommandRun imported = command(
      {QStringLiteral("--import"),
       writeFile(QStringLiteral("plumber.ics"), todoDueTomorrow("a1@test", "Call the plumber"))});
  EXPECT_EQ(imported.exitCode, 0) << imported.err.toStdString();
  EXPECT_THAT(imported.out.toStdString(), HasSubstr("Imported 1 reminder"));
  // Polled, because the app is a process of its own and may show the import only after the command
  // has ended.
  EXPECT_TRUE(waitFor([] { return trayMenu().contains(u"Call the plumber"); }))
      << "the running app did not show the import: " << trayMenu().toStdString();

  const CommandRun again =
      command({QStringLiteral("--import"), path(QStringLiteral("plumber.ics"))});
  EXPECT_EQ(again.exitCode, 0);
  EXPECT_THAT(again.out.toStdString(), HasSubstr("1 reminder unchanged"))
      << "the same UID updates instead of adding a second reminder";

  const QString exported = path(QStringLiteral("out.ics"));
  // A single exported reminder confirms that the second import added none.
  const CommandRun exporting = command({QStringLiteral("--export"), exported});
  EXPECT_EQ(exporting.exitCode, 0) << exporting.err.toStdString();
  EXPECT_THAT(exporting.out.toStdString(), HasSubstr("Exported 1 reminder"));
  QFile file(exported);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_THAT(file.readAll().toStdString(), HasSubstr("SUMMARY:Call the plumber"));
  struct stat mode {};
  ASSERT_EQ(::stat(exported.toLocal8Bit().constData(), &mode), 0);
  // The mask drops the file type bits. 0600 lets only the owner read the reminders, whereas a
  // usual umask of 022 would give a new file 0644.
  EXPECT_EQ(mode.st_mode & 0777, 0600u);
}

TEST_F(RunningTickvale, ABrokenFileImportsNothingAndSaysWhy) {
  QByteArray truncated = todoDueTomorrow("b1@test", "Half a file");
  // The two END lines with their line breaks take 28 bytes, so cutting 30 also removes the last
  // two characters of the DUE time.
  truncated.chop(30);
  const struct {
    const char* name;
    QByteArray contents;
  } cases[] = {{"notes.txt", "just some text\n"}, {"truncated.ics", truncated}};
  for (const auto& bad : cases) {
    SCOPED_TRACE(bad.name);
    const CommandRun run = command(
        {QStringLiteral("--import"), writeFile(QString::fromLatin1(bad.name), bad.contents)});
    // 1 stands for an import that failed, whereas the incomplete command line below ends with 2.
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_THAT(run.err.toStdString(), HasSubstr("Nothing was imported"));
  }
  const CommandRun missing =
      command({QStringLiteral("--import"), path(QStringLiteral("none.ics"))});
  EXPECT_EQ(missing.exitCode, 1);
  const CommandRun usage = command({QStringLiteral("--export")});
  EXPECT_EQ(usage.exitCode, 2);
  EXPECT_THAT(usage.err.toStdString(), HasSubstr("usage: tickvale --export"));

  // The export reads the store after all the failed imports, so 0 reminders shows that not even a
  // part of the truncated file was kept.
  const CommandRun exporting = command({QStringLiteral("--export"), path(QStringLiteral("o.ics"))});
  EXPECT_THAT(exporting.out.toStdString(), HasSubstr("Exported 0 reminders"));
  EXPECT_FALSE(trayMenu().contains(u"Half a file"));
}

}  // namespace
