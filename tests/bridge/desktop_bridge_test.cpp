/*
 * Exercises DesktopBridge over a pair of linked in-process channels, so that no real desktop host
 * is needed. Calls made through the bridge arrive at a scripted host end, which records them and
 * answers from a table; calls made from the host end arrive at the callbacks the bridge was built
 * with. A test fills the table before it calls the bridge, then compares the result, the recorded
 * arguments or the text its callbacks collected. The support directory tests also redirect
 * environment variables, which have to be set before the directory is asked for and are put back
 * after each test.
 */
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <system_error>

#include <qcoro/qcorotask.h>

#include "await_task.h"
#include "core/bridge/desktop_bridge.h"
#include "core/bridge/scheduled_notification_item.h"
#include "engine/value_codec.h"

namespace tickvale {
namespace {

// Stands in for the host: answers every call with the reply set for its method and records the
// calls it got.
struct FakeHost : ::testing::Test {
  // The name alone connects nothing: two channels of one name reach each other only after link()
  // in SetUp.
  MethodChannel app{QStringLiteral("org.tickvale/macos")};
  MethodChannel host{QStringLiteral("org.tickvale/macos")};
  // Keyed by method name. A method without an entry is answered as not implemented, so a test that
  // sets nothing runs against a host that supports nothing.
  std::map<QString, MethodReply> replies;
  // In order of arrival, so tests can address a call by its position.
  std::vector<MethodCall> calls;

  void SetUp() override {
    MethodChannel::link(app, host);
    host.setMethodCallHandler([this](const MethodCall& call, const MethodResult& result) {
      // Recorded before the reply is chosen, so a call that is answered with a failure still shows
      // up in calls.
      calls.push_back(call);
      auto reply = replies.find(call.method);
      result.reply(reply == replies.end() ? MethodReply::notImplemented() : reply->second);
    });
  }

  // Sends a call from the host to App and returns App's answer.
  MethodReply callApp(const QString& method, Value arguments = {}) {
    return QCoro::waitFor(host.call(method, std::move(arguments)));
  }
};

// Anything but a boolean true counts as a refusal: a non-empty text such as "yes" is not
// converted, and a failed or unimplemented call yields false instead of throwing.
TEST_F(FakeHost, NotificationPermissionIsTrueOnlyForATrueAnswer) {
  DesktopBridge bridge(app);
  const struct {
    const char* name;
    MethodReply reply;
    bool allowed;
  } cases[] = {
      {"true", MethodReply::success(true), true},
      {"false", MethodReply::success(false), false},
      {"null", MethodReply::success(), false},
      {"text", MethodReply::success(QStringLiteral("yes")), false},
      {"error", MethodReply::failure(QStringLiteral("X"), QStringLiteral("no")), false},
      {"not implemented", MethodReply::notImplemented(), false},
  };
  for (const auto& testCase : cases) {
    SCOPED_TRACE(testCase.name);
    // Replaces the reply of the round before. The same bridge serves every round, so an earlier
    // answer must not stick.
    replies[QStringLiteral("requestNotificationPermission")] = testCase.reply;
    EXPECT_EQ(QCoro::waitFor(bridge.requestNotificationPermission()), testCase.allowed);
  }
}

// No replies are set, so each of the four calls is answered as not implemented. An exception from
// any of them would end the test before the arguments are compared.
TEST_F(FakeHost, OutgoingCallsCarryEveryKeyAndSwallowFailures) {
  DesktopBridge bridge(app);
  QCoro::waitFor(bridge.showNotification(7, QStringLiteral("Купить хлеб"), std::nullopt,
                                         QStringLiteral("завтра в 7:00"), false));
  QCoro::waitFor(bridge.dismissNotification(7));
  // Leaves subtitle and suffix unset, while nag starts as a copy and sets both. The pair shows how
  // absent optional fields are sent.
  ScheduledNotificationItem due;
  due.id = 7;
  due.title = QStringLiteral("t");
  due.body = QStringLiteral("b");
  due.dueAtMs = 1000;
  ScheduledNotificationItem nag = due;
  nag.subtitle = QStringLiteral("s");
  nag.suffix = QStringLiteral("nag1");
  // One as App's publication sends it, already encoded.
  QCoro::waitFor(
      bridge.syncScheduledNotifications({due.toMap(), ValueCodec::preEncode(nag.toMap())}));
  QCoro::waitFor(bridge.updateMenuBar(
      3, {{.id = 7, .title = QStringLiteral("t"), .due = QStringLiteral("9:00"), .overdue = true}},
      {{QStringLiteral("done"), QStringLiteral("Done")}}, 1));

  // Fatal on a mismatch, since the checks below index calls up to 3.
  ASSERT_EQ(calls.size(), 4u);
  EXPECT_EQ(calls[0].method, QStringLiteral("showNotification"));
  // The subtitle passed as nullopt still travels as a key with a null value.
  EXPECT_EQ(calls[0].arguments, Value(Value::Map{{"id", 7},
                                                 {"title", QStringLiteral("Купить хлеб")},
                                                 {"subtitle", Value()},
                                                 {"body", QStringLiteral("завтра в 7:00")},
                                                 {"playSound", false}}));
  EXPECT_EQ(calls[1].arguments, Value(Value::Map{{"id", 7}}));

  const Value::List& items = *calls[2].arguments["items"].asList();
  ASSERT_EQ(items.size(), 2u);
  // The two optional fields differ when unset: suffix is left out of the map altogether, while
  // subtitle stays in it as null.
  EXPECT_FALSE(items[0].asMap()->contains(QStringLiteral("suffix")));
  EXPECT_TRUE(items[0].asMap()->contains(QStringLiteral("subtitle")));
  EXPECT_TRUE(items[0]["subtitle"].isNull());
  // This item was encoded ahead of the call, yet it reads like the plain one on arrival: the host
  // sees no difference between the two forms.
  EXPECT_EQ(items[1]["suffix"], Value(QStringLiteral("nag1")));
  EXPECT_EQ(items[1]["dueAtMs"], Value(1000));

  // The counts are passed on as given and not derived from the list: activeCount is 3 although
  // only one item is sent.
  EXPECT_EQ(calls[3].arguments,
            Value(Value::Map{{"activeCount", 3},
                             {"overdueCount", 1},
                             {"labels", Value::Map{{"done", QStringLiteral("Done")}}},
                             {"items", Value::List{Value::Map{{"id", 7},
                                                              {"title", QStringLiteral("t")},
                                                              {"due", QStringLiteral("9:00")},
                                                              {"overdue", true}}}}}));
}

// Empty text counts as no choice, just like null, so a caller that gets a value has a non-empty
// path.
TEST_F(FakeHost, ACalendarFileIsThePathAnsweredAndNoneForAnythingElse) {
  DesktopBridge bridge(app);
  const QString path = QStringLiteral("/tmp/Календарь.ics");
  const struct {
    const char* name;
    MethodReply reply;
    std::optional<QString> expected;
  } cases[] = {
      {"path", MethodReply::success(path), path},
      {"cancelled", MethodReply::success(), std::nullopt},
      {"empty", MethodReply::success(QString()), std::nullopt},
      {"not text", MethodReply::success(true), std::nullopt},
      {"error", MethodReply::failure(QStringLiteral("X"), QStringLiteral("no")), std::nullopt},
      {"no chooser", MethodReply::notImplemented(), std::nullopt},
  };
  for (const auto& testCase : cases) {
    SCOPED_TRACE(testCase.name);
    replies[QStringLiteral("pickCalendarFile")] = testCase.reply;
    EXPECT_EQ(QCoro::waitFor(bridge.pickCalendarFile(true, QStringLiteral("tickvale.ics"))),
              testCase.expected);
  }
  QCoro::waitFor(bridge.pickCalendarFile(false));
  // The front call is the first round of the loop, with a suggested name; the back call is the one
  // just made without a name, where only the save flag is checked.
  EXPECT_EQ(calls.front().arguments,
            Value(Value::Map{{"save", true}, {"suggestedName", QStringLiteral("tickvale.ics")}}));
  EXPECT_EQ(calls.back().arguments["save"], Value(false));
}

TEST_F(FakeHost, QuitAppEndsTheProcessOnlyWhenTheHostCannotQuit) {
  std::vector<int> exits;
  // The exit function is replaced by one that notes the status, as a real exit would end the test
  // run.
  DesktopBridge bridge(app, {}, [&exits](int status) { exits.push_back(status); });

  replies[QStringLiteral("quitApp")] = MethodReply::success(true);
  QCoro::waitFor(bridge.quitApp());
  EXPECT_TRUE(exits.empty());

  replies[QStringLiteral("quitApp")] = MethodReply::failure(QStringLiteral("X"), QString());
  QCoro::waitFor(bridge.quitApp());
  EXPECT_EQ(exits, std::vector<int>{0});

  // Never linked, so there is no other end to answer. The bridge has to treat this like a failed
  // quit and exit by itself, which adds a second 0 to the shared list.
  MethodChannel nobodyListening(QStringLiteral("org.tickvale/macos"));
  DesktopBridge alone(nobodyListening, {}, [&exits](int status) { exits.push_back(status); });
  QCoro::waitFor(alone.quitApp());
  EXPECT_EQ(exits, (std::vector<int>{0, 0}));
}

// Arguments are checked before a callback runs: a missing key, an id sent as text or a boolean id
// runs nothing. The host still gets a null success, even for a method the bridge does not know, so
// bad input never looks like an error to it.
TEST_F(FakeHost, HostCallsReachTheMatchingCallbackAndAreAnsweredWithNull) {
  QStringList seen;
  DesktopBridge bridge(
      app, {.onReminderAction =
                [&](std::int64_t id, const QString& action) {
                  seen << QStringLiteral("action %1 %2").arg(id).arg(action);
                },
            .onOpenReminder = [&](std::int64_t id) { seen << QStringLiteral("open %1").arg(id); },
            .onFocusComposer = [&] { seen << QStringLiteral("focus"); },
            .onOpenSettings = [&] { seen << QStringLiteral("settings"); },
            .onCheckForUpdates = [&] { seen << QStringLiteral("updates"); },
            .onStoreChanged = [&] { seen << QStringLiteral("store changed"); },
            .onSnoozeTyped =
                [&](std::int64_t id, const QString& text) {
                  seen << QStringLiteral("snooze %1 %2").arg(id).arg(text);
                  return Value(Value::Map{{"body", text}});
                }});

  const struct {
    const char* method;
    Value arguments;
    const char* expected;  // nullptr: no callback runs
  } cases[] = {
      {"onReminderAction", Value::Map{{"id", 5}, {"action", QStringLiteral("ACTION_DONE")}},
       "action 5 ACTION_DONE"},
      {"onReminderAction", Value::Map{{"id", 5}}, nullptr},
      {"onReminderAction", Value::Map{{"id", QStringLiteral("5")}, {"action", QStringLiteral("A")}},
       nullptr},
      {"onReminderAction", Value(), nullptr},
      {"onOpenReminder", Value::Map{{"id", 9}}, "open 9"},
      {"onOpenReminder", Value::Map{{"id", true}}, nullptr},
      {"onFocusComposer", Value(), "focus"},
      {"onOpenSettings", QStringLiteral("ignored"), "settings"},
      {"onCheckForUpdates", Value(), "updates"},
      {"onStoreChanged", Value(), "store changed"},
      {"onSnoozeTyped", Value::Map{{"id", 3}}, nullptr},
      {"somethingElse", Value::Map{{"id", 1}}, nullptr},
  };
  for (const auto& testCase : cases) {
    SCOPED_TRACE(testCase.method);
    seen.clear();
    EXPECT_EQ(callApp(QString::fromLatin1(testCase.method), testCase.arguments),
              MethodReply::success());
    EXPECT_EQ(seen, testCase.expected ? QStringList{QString::fromUtf8(testCase.expected)}
                                      : QStringList{});
  }
  seen.clear();
  // The one callback with a return value: its map becomes the answer, where the same call without
  // text was answered with null above.
  EXPECT_EQ(callApp(QStringLiteral("onSnoozeTyped"),
                    Value::Map{{"id", 3}, {"text", QStringLiteral("soon")}}),
            MethodReply::success(Value::Map{{"body", QStringLiteral("soon")}}))
      << "a typed time is answered with what to show";
  EXPECT_EQ(seen, QStringList{QStringLiteral("snooze 3 soon")});
}

TEST_F(FakeHost, ABridgeWithoutCallbacksLeavesTheHandlerAlone) {
  int focusRequests = 0;
  DesktopBridge::Callbacks callbacks;
  callbacks.onFocusComposer = [&] { ++focusRequests; };
  // Has to be built first. The second bridge then comes and goes on the same channel, and neither
  // its construction nor its destruction may replace or remove this one's handler.
  DesktopBridge withCallbacks(app, callbacks);
  { DesktopBridge onlySends(app); }
  callApp(QStringLiteral("onFocusComposer"));
  EXPECT_EQ(focusRequests, 1);
}

// Points the platform's directories and the home directory into a temporary tree.
struct SupportDirectory : FakeHost {
  QTemporaryDir root;
  // Read while the fixture is constructed, before a test body can change the variables.
  QByteArray savedDataHome = qgetenv("XDG_DATA_HOME");
  QByteArray savedHome = qgetenv("HOME");

  void TearDown() override {
    qputenv("XDG_DATA_HOME", savedDataHome);
    qputenv("HOME", savedHome);
  }

  QString path(const QString& relative) const { return root.filePath(relative); }

  // A path below a plain file, where no directory can ever be created.
  QString unusablePath() {
    // Opening for writing creates the file. A directory below a regular file cannot be made even
    // by root, which a test based on permissions could not promise.
    QFile file(path(QStringLiteral("plain-file")));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    return file.fileName() + QStringLiteral("/below");
  }
};

TEST_F(SupportDirectory, TheHostsAnswerWinsWhenItIsNonEmptyText) {
  DesktopBridge bridge(app);
  // Nothing here creates this directory: the host's path is returned as it was given.
  replies[QStringLiteral("getSupportDirectory")] = MethodReply::success(path("host"));
  EXPECT_EQ(QCoro::waitFor(bridge.getSupportDirectory()), path("host"));
}

TEST_F(SupportDirectory, UnusableAnswersFallBackToThePlatformDirectory) {
  qputenv("XDG_DATA_HOME", path("data").toUtf8());
  // Computed after the variable is set, because Qt derives the location from XDG_DATA_HOME at the
  // time of the call.
  const QString expected =
      QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)).filePath("tickvale");
  // Stops the test where Qt does not follow the variable, before the bridge could create a
  // directory outside the temporary tree.
  ASSERT_TRUE(expected.startsWith(path("data")));
  DesktopBridge bridge(app);
  const MethodReply unusable[] = {
      MethodReply::success(QString()),
      MethodReply::success(),
      MethodReply::failure(QStringLiteral("FS_ERROR"), QStringLiteral("Permission denied")),
      MethodReply::notImplemented(),
  };
  for (const MethodReply& reply : unusable) {
    replies[QStringLiteral("getSupportDirectory")] = reply;
    EXPECT_EQ(QCoro::waitFor(bridge.getSupportDirectory()), expected);
    EXPECT_TRUE(QFileInfo(expected).isDir());
  }
}

TEST_F(SupportDirectory, AnUnusablePlatformDirectoryFallsBackToHome) {
  qputenv("XDG_DATA_HOME", unusablePath().toUtf8());
  qputenv("HOME", path("home").toUtf8());
  DesktopBridge bridge(app);
  replies[QStringLiteral("getSupportDirectory")] = MethodReply::success(QString());
  const QString directory = QCoro::waitFor(bridge.getSupportDirectory());
  // The home directory does not exist yet either, so the bridge has to create both levels.
  EXPECT_EQ(directory, path("home/.tickvale"));
  EXPECT_TRUE(QFileInfo(directory).isDir());
  // Qt keeps the permissions of owner, user, group and others in one hex digit each, and 0x0077
  // selects group and others. Mode 0700 leaves nothing under the mask, while 0755 would leave
  // 0x0055 and fail.
  EXPECT_EQ(QFile::permissions(directory) & 0x0077, QFileDevice::Permissions())
      << "only the owner may read the directory that holds the database";
}

// With no host reply and both fallbacks below a plain file, every candidate fails. Unlike the
// other bridge calls, which turn failures into a default, this one throws, as there is no
// directory left to return.
TEST_F(SupportDirectory, NoUsableDirectoryAtAllReachesTheCaller) {
  const QString unusable = unusablePath();
  qputenv("XDG_DATA_HOME", unusable.toUtf8());
  qputenv("HOME", unusable.toUtf8());
  DesktopBridge bridge(app);
  EXPECT_THROW(testing::awaitTask(bridge.getSupportDirectory()), std::system_error);
}

}  // namespace
}  // namespace tickvale
