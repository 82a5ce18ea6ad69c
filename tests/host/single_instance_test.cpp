#include <QDBusConnection>
#include <QProcess>

#include <gtest/gtest.h>

#include "await_task.h"
#include "host/single_instance.h"
#include "host_test_support.h"

namespace tickvale {
namespace {

struct SingleInstanceTest : ::testing::Test {
  static inline const QString kConnection = QStringLiteral("first-tickvale");
  QDBusConnection bus = QDBusConnection::connectToBus(QDBusConnection::SessionBus, kConnection);
  std::optional<SingleInstance> first;
  std::vector<bool> activations;

  void SetUp() override {
    first.emplace(bus);
    QObject::connect(&*first, &SingleInstance::activationRequested,
                     [this](bool focusComposer) { activations.push_back(focusComposer); });
    ASSERT_TRUE(testing::awaitTask(first->claim()));
  }
  void TearDown() override {
    first.reset();
    QDBusConnection::disconnectFromBus(kConnection);
  }

  // Starts the real executable as a second launch, waits for it to end and gives its exit code;
  // -1 when it did not end normally.
  int secondLaunch(const QStringList& arguments) {
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    process.start(qEnvironmentVariable("TICKVALE_EXECUTABLE"), arguments);
    EXPECT_TRUE(process.waitForStarted(5000));
    // The second process talks to this one over the bus, so the event loop has to run here.
    EXPECT_TRUE(testing::waitUntil([&] { return process.state() == QProcess::NotRunning; }, 20000))
        << "the second launch did not end";
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
  }
};

TEST_F(SingleInstanceTest, ASecondLaunchActivatesTheFirstAndEnds) {
  const struct {
    QStringList arguments;
    bool focusComposer;
  } launches[] = {{{}, false}, {{QStringLiteral("--quick-add")}, true}};
  for (const auto& launch : launches) {
    SCOPED_TRACE(launch.focusComposer ? "quick add" : "plain");
    activations.clear();
    EXPECT_EQ(secondLaunch(launch.arguments), 0);
    ASSERT_TRUE(testing::waitUntil([&] { return !activations.empty(); }));
    EXPECT_EQ(activations, std::vector<bool>{launch.focusComposer});
  }
}

TEST_F(SingleInstanceTest, OnlyOneProcessOwnsTheName) {
  const QString otherName = QStringLiteral("other-tickvale");
  {
    SingleInstance other(QDBusConnection::connectToBus(QDBusConnection::SessionBus, otherName));
    EXPECT_FALSE(testing::awaitTask(other.claim()));
    EXPECT_TRUE(testing::awaitTask(other.activateRunning(false)));
  }
  QDBusConnection::disconnectFromBus(otherName);
  ASSERT_TRUE(testing::waitUntil([&] { return !activations.empty(); }));
  EXPECT_EQ(activations, std::vector<bool>{false});
}

}  // namespace
}  // namespace tickvale
