/*
 * Runs installs through the updater against a fake host at the other end of a linked method
 * channel, and turns each outcome into a code that can be compared. The host either replies at
 * once or holds the call, which lets a test look at the updater while an install is pending.
 * Refusals that the updater decides itself must leave the host's record of calls empty.
 * QCoro::waitFor drives the event loop until a task ends, so a held call has to be answered before
 * its task is waited for.
 */
#include <QCoreApplication>
#include <QString>

#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <vector>

#include "core/update/app_updater.h"
#include "core/update/update_exception.h"
#include "engine/method_channel.h"
#include "unverified_release.h"

namespace tickvale {
namespace {

// The code an install fails with, or "" when it succeeds.
QCoro::Task<QString> failureCode(QCoro::Task<> install) {
  // The task was taken by value, so the coroutine owns it while suspended. Its exception is
  // rethrown at the co_await, which must therefore be inside the try; other exception types pass
  // on to the waiting caller.
  try {
    co_await install;
    co_return QString();
  } catch (const UpdateException& error) {
    co_return error.code();
  }
}

UpdateConfig installed140Build20() {
  return UpdateConfig{.origin = QStringLiteral("https://releases.example.test"),
                      .publicKey = {},
                      .platform = QStringLiteral("linux"),
                      .installedVersion = QStringLiteral("1.4.0"),
                      .installedBuild = QStringLiteral("20")};
}

// It has the installed version number and a build one higher, 21 against 20, so the build alone
// makes it newer.
const ReleasePackage kNewer = testing::UnverifiedRelease::make("linux", "1.4.0", 21);

// The host's end of a real linked channel. It records every call and answers as told; a held
// call is answered later through held().
class FakeHost {
 public:
  FakeHost()
      : _host(QStringLiteral("org.tickvale/macos")), _app(QStringLiteral("org.tickvale/macos")) {
    MethodChannel::link(_app, _host);
    // The handler captures this, so the host must stay where it was built. The tests declare it
    // before the updater, which makes it outlive the updater.
    _host.setMethodCallHandler([this](const MethodCall& call, MethodResult result) {
      _calls.push_back(call);
      if (_answer) {
        result.reply(*_answer);
      } else {
        // Copying the result keeps the call open after the handler returns. Only the latest one is
        // kept, and it stays unanswered until a test replies through held().
        _held = result;
      }
    });
  }

  MethodChannel& appEnd() { return _app; }
  // An empty reply means that calls are held from now on; without any call to this, the host
  // answers with success.
  void answerWith(std::optional<MethodReply> reply) { _answer = std::move(reply); }
  const std::vector<MethodCall>& calls() const { return _calls; }
  const std::optional<MethodResult>& held() const { return _held; }

 private:
  MethodChannel _host;
  MethodChannel _app;
  std::optional<MethodReply> _answer = MethodReply::success();
  std::optional<MethodResult> _held;
  std::vector<MethodCall> _calls;
};

TEST(AppUpdater, AsksTheHostToInstallAndFinishesWhenItTakesOver) {
  FakeHost host;
  AppUpdater updater(host.appEnd(), installed140Build20());

  EXPECT_EQ(QCoro::waitFor(failureCode(updater.install(kNewer))), "");
  ASSERT_EQ(host.calls().size(), 1u);
  EXPECT_EQ(host.calls()[0].method, "installUpdate");
  EXPECT_TRUE(host.calls()[0].arguments.isNull());
  EXPECT_FALSE(updater.busy());
}

TEST(AppUpdater, RefusesASecondInstallWhileTheHostHasNotAnswered) {
  FakeHost host;
  host.answerWith(std::nullopt);
  AppUpdater updater(host.appEnd(), installed140Build20());

  // The install starts running when it is called, before anyone waits for the task, which is why
  // busy() is already true on the next line.
  QCoro::Task<QString> first = failureCode(updater.install(kNewer));
  EXPECT_TRUE(updater.busy());
  // The refusal comes while the first install is still pending, and it must not clear the busy
  // state that belongs to the first.
  EXPECT_EQ(QCoro::waitFor(failureCode(updater.install(kNewer))), "busy");
  EXPECT_TRUE(updater.busy());

  // The call may need some turns of the event loop to reach the host. The limit of 100 lets the
  // assertion below fail instead of the test hanging.
  for (int i = 0; i < 100 && !host.held(); ++i) QCoreApplication::processEvents();
  ASSERT_TRUE(host.held().has_value());
  host.held()->success();
  EXPECT_EQ(QCoro::waitFor(first), "");
  EXPECT_FALSE(updater.busy());
  // One call in all: the refused install never got as far as the host.
  EXPECT_EQ(host.calls().size(), 1u);
}

TEST(AppUpdater, AnAnswerAfterTheUpdaterWentAwayEndsTheInstallQuietly) {
  FakeHost host;
  host.answerWith(std::nullopt);
  auto updater = std::make_unique<AppUpdater>(host.appEnd(), installed140Build20());
  QCoro::Task<QString> install = failureCode(updater->install(kNewer));
  for (int i = 0; i < 100 && !host.held(); ++i) QCoreApplication::processEvents();
  ASSERT_TRUE(host.held().has_value());

  // As when the window's controller is torn down at quit while the host still decides.
  updater.reset();
  // The reply resumes an install whose updater no longer exists, so whatever runs after that wait
  // must not touch the updater. An empty code means it ended without an UpdateException.
  host.held()->success();
  EXPECT_EQ(QCoro::waitFor(install), "");
}

TEST(AppUpdater, RefusesReleasesThatAreNotNewerBeforeAskingTheHost) {
  FakeHost host;
  // Each release fails for its own reason against 1.4.0 build 20 on linux: the same build, a lower
  // version despite build 99, and a higher version for another platform.
  const ReleasePackage releases[] = {
      testing::UnverifiedRelease::make("linux", "1.4.0", 20),
      testing::UnverifiedRelease::make("linux", "1.3.9", 99),
      testing::UnverifiedRelease::make("windows", "1.5.0", 1),
  };
  for (const ReleasePackage& release : releases) {
    SCOPED_TRACE((release.platform() + " " + release.version()).toStdString());
    AppUpdater updater(host.appEnd(), installed140Build20());
    EXPECT_EQ(QCoro::waitFor(failureCode(updater.install(release))), "version");
    EXPECT_FALSE(updater.busy());
  }

  UpdateConfig unreadable = installed140Build20();
  // Two parts are not a readable installed version, so even a newer release is refused, with the
  // same code.
  unreadable.installedVersion = QStringLiteral("1.4");
  AppUpdater updater(host.appEnd(), unreadable);
  EXPECT_EQ(QCoro::waitFor(failureCode(updater.install(kNewer))), "version");
  // The host is shared by all four attempts, so this one check covers them together.
  EXPECT_TRUE(host.calls().empty());
}

TEST(AppUpdater, TurnsTheHostsRefusalIntoItsCode) {
  struct Case {
    MethodReply reply;
    const char* code;
  };
  // A failure's own code is passed on, while a host that does not implement the method is reported
  // as "unavailable".
  const Case cases[] = {
      {MethodReply::failure("busy", "Updater is not ready"), "busy"},
      {MethodReply::failure("rollback", "Previous version restored"), "rollback"},
      {MethodReply::notImplemented(), "unavailable"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    // A new host for each case starts with no recorded calls, which the count of 2 at the end
    // relies on.
    FakeHost host;
    host.answerWith(c.reply);
    AppUpdater updater(host.appEnd(), installed140Build20());
    EXPECT_EQ(QCoro::waitFor(failureCode(updater.install(kNewer))), c.code);
    EXPECT_FALSE(updater.busy());
    // Busy was cleared, so the next install reaches the host again.
    EXPECT_EQ(QCoro::waitFor(failureCode(updater.install(kNewer))), c.code);
    EXPECT_EQ(host.calls().size(), 2u);
  }
}

}  // namespace
}  // namespace tickvale
