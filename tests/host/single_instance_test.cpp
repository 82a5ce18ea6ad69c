/*
 * Checks that a second launch hands over to the running one and ends, over D-Bus where a bus is
 * there and by a lock in the data directory where none is. The fixture claims the name inside the
 * test process and records the activations it receives. The tests then start the real executable,
 * found through TICKVALE_EXECUTABLE, or a second SingleInstance on another connection. As the
 * claiming side lives in this process, the event loop has to turn while the other side talks to
 * it. The tests without a bus run two child processes on one temporary home instead.
 */
#include <QDBusConnection>
#include <QFile>
#include <QLockFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "await_task.h"
#include "host/launch_options.h"
#include "host/single_instance.h"
#include "host_test_support.h"

namespace tickvale {
namespace {

struct SingleInstanceTest : ::testing::Test {
  static inline const QString kConnection = QStringLiteral("first-tickvale");
  QDBusConnection bus = QDBusConnection::connectToBus(QDBusConnection::SessionBus, kConnection);
  // Optional so that SetUp can build it on the open connection and TearDown can destroy it before
  // that connection is given up.
  std::optional<SingleInstance> first;
  // Filled in step with activationTokens: the same index in both belongs to one signal.
  std::vector<bool> activations;
  std::vector<QString> activationTokens;

  void SetUp() override {
    first.emplace(bus);
    // Connected before claim(), so an activation that arrives as soon as the name is owned is
    // recorded too.
    QObject::connect(&*first, &SingleInstance::activationRequested,
                     [this](bool focusComposer, const QString& token) {
                       activations.push_back(focusComposer);
                       activationTokens.push_back(token);
                     });
    // A fatal failure here makes googletest skip the test body, but TearDown still runs.
    ASSERT_TRUE(testing::awaitTask(first->claim()));
  }
  void TearDown() override {
    first.reset();
    QDBusConnection::disconnectFromBus(kConnection);
  }

  // Starts the real executable as a second launch, waits for it to end and gives its exit code;
  // -1 when it did not end normally.
  // The launcher hands it activationToken, on X11 or Wayland as x11 says.
  int secondLaunch(const QStringList& arguments, const QString& activationToken, bool x11) {
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Both variables go first, so a token inherited from the desktop running the tests can't reach
    // the child. Exactly one is then set, and with an empty token it is set to an empty value.
    environment.remove(QStringLiteral("XDG_ACTIVATION_TOKEN"));
    environment.remove(QStringLiteral("DESKTOP_STARTUP_ID"));
    environment.insert(
        x11 ? QStringLiteral("DESKTOP_STARTUP_ID") : QStringLiteral("XDG_ACTIVATION_TOKEN"),
        activationToken);
    process.setProcessEnvironment(environment);
    process.start(qEnvironmentVariable("TICKVALE_EXECUTABLE"), arguments);
    EXPECT_TRUE(process.waitForStarted(5000));
    // The second process talks to this one over the bus, so the event loop has to run here.
    EXPECT_TRUE(testing::waitUntil([&] { return process.state() == QProcess::NotRunning; }, 20000))
        << "the second launch did not end";
    // The exit code means something only after a normal exit; -1 keeps a crash from passing for
    // the expected 0.
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
  }
};

TEST_F(SingleInstanceTest, ASecondLaunchActivatesTheFirstAndEnds) {
  const struct {
    QStringList arguments;
    bool focusComposer;
    const char* token;
    bool x11;
  } launches[] = {{{}, false, "", false},
                  {{QStringLiteral("--quick-add")}, true, "wayland-token-1", false},
                  {{}, false, "launcher-7_TIME42", true}};
  for (const auto& launch : launches) {
    SCOPED_TRACE(launch.token);
    // Cleared for each launch, so the comparisons with one-element vectors below also fail when
    // one launch activates the window twice.
    activations.clear();
    activationTokens.clear();
    EXPECT_EQ(secondLaunch(launch.arguments, QString::fromLatin1(launch.token), launch.x11), 0);
    // The child's exit doesn't prove that its call has been handled here, so wait for the recorded
    // activation before comparing.
    ASSERT_TRUE(testing::waitUntil([&] { return !activations.empty(); }));
    EXPECT_EQ(activations, std::vector<bool>{launch.focusComposer});
    EXPECT_EQ(activationTokens, std::vector<QString>{QString::fromLatin1(launch.token)})
        << "the running window could not come forward";
  }
}

TEST_F(SingleInstanceTest, OnlyOneProcessOwnsTheName) {
  const QString otherName = QStringLiteral("other-tickvale");
  {
    // The bus gives a name to a connection, not to a process, so a second connection can play the
    // other process. The inner block destroys the object before its connection is dropped.
    SingleInstance other(QDBusConnection::connectToBus(QDBusConnection::SessionBus, otherName));
    EXPECT_FALSE(testing::awaitTask(other.claim()));
    EXPECT_TRUE(testing::awaitTask(other.activateRunning(false, QString())));
  }
  QDBusConnection::disconnectFromBus(otherName);
  ASSERT_TRUE(testing::waitUntil([&] { return !activations.empty(); }));
  EXPECT_EQ(activations, std::vector<bool>{false});
}

// Starts the real executable with data and configuration of its own and no session bus it can
// reach, so nothing but the data directory's lock can tell it that another one runs.
std::unique_ptr<QProcess> launchWithoutABus(const QTemporaryDir& home,
                                            const QStringList& arguments) {
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  // The socket path lies in the fresh temporary directory and nothing creates it, so connecting to
  // the bus fails.
  environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"),
                     QStringLiteral("unix:path=") + home.filePath(QStringLiteral("no-bus")));
  environment.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("data")));
  environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
  auto process = std::make_unique<QProcess>();
  process->setProcessEnvironment(environment);
  // The caller must keep home alive for as long as the process runs, because its data and
  // configuration lie there.
  process->start(qEnvironmentVariable("TICKVALE_EXECUTABLE"), arguments);
  EXPECT_TRUE(process->waitForStarted(5000));
  return process;
}

TEST(LaunchOptionsTest, ARunTheSessionManagerRestoresStartsInTheBackground) {
  // The last row is the one in the test's name: no flag is given, yet restored alone turns
  // background on. The others show that each flag sets its own option and leaves the other off.
  const struct {
    QStringList arguments;
    bool restored;
    bool background;
    bool quickAdd;
  } cases[] = {
      {{QStringLiteral("tickvale")}, false, false, false},
      {{QStringLiteral("tickvale"), QStringLiteral("--background")}, false, true, false},
      {{QStringLiteral("tickvale"), QStringLiteral("--quick-add")}, false, false, true},
      {{QStringLiteral("tickvale")}, true, true, false},
  };
  for (const auto& c : cases) {
    const LaunchOptions launch = LaunchOptions::from(c.arguments, c.restored, QStringLiteral("t"));
    EXPECT_EQ(launch.background, c.background) << c.arguments.join(u' ').toStdString();
    EXPECT_EQ(launch.quickAdd, c.quickAdd);
    EXPECT_EQ(launch.activationToken, QStringLiteral("t"));
  }
}

TEST(LaunchWithoutABus, ASecondRunOnTheSameDataExits) {
  QTemporaryDir home;
  const auto first = launchWithoutABus(home, {QStringLiteral("--background")});
  // The marker file shows that the first run is well into its start. Launching the second any
  // sooner would leave open which of the two takes the lock.
  ASSERT_TRUE(testing::waitUntil(
      [&] {
        return QFile::exists(home.filePath(QStringLiteral("config/Tickvale/autostart-offered")));
      },
      20000))
      << "the first run got as far as the autostart entry";
  EXPECT_FALSE(QFile::exists(
      home.filePath(QStringLiteral("config/autostart/org.tickvale.Tickvale.desktop"))))
      << "a run from the build tree offers no start at login";

  const auto second = launchWithoutABus(home, {});
  ASSERT_TRUE(second->waitForFinished(20000));
  // Without a bus the second run can't bring the first forward, so it reports the conflict and
  // ends with 1, where a handover over the bus ends with 0.
  EXPECT_EQ(second->exitCode(), 1);
  EXPECT_TRUE(second->readAllStandardError().contains("another Tickvale"));

  first->terminate();
  ASSERT_TRUE(first->waitForFinished(10000));
  EXPECT_EQ(first->exitCode(), 0);
  QLockFile lock(home.filePath(QStringLiteral("data/Tickvale/tickvale.lock")));
  EXPECT_TRUE(lock.tryLock()) << "the lock outlived an orderly quit";
}

}  // namespace
}  // namespace tickvale
