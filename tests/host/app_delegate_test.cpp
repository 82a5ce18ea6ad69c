#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <qcoro/qcorotask.h>

#include "host/app_delegate.h"
#include "host/main_host_window.h"

namespace tickvale {
namespace {

void drainEvents() {
  for (int round = 0; round < 10; ++round) QCoreApplication::processEvents();
}

// The host as the executable wires it, with App's end of the channel in the test's hands.
struct Host : ::testing::Test {
  AppDelegate delegate;
  MainHostWindow window;
  MethodChannel app{QStringLiteral("org.tickvale/macos")};
  std::vector<MethodCall> callsToApp;

  void attach() {
    app.setMethodCallHandler([this](const MethodCall& call, const MethodResult& result) {
      callsToApp.push_back(call);
      result.success();
    });
    delegate.attachHostWindow(window, app);
  }

  MethodReply callHost(const QString& method, Value arguments = {}) {
    return QCoro::waitFor(app.call(method, std::move(arguments)));
  }
};

Value notification(std::initializer_list<const char*> withoutKeys) {
  Value::Map map{{"id", 7},
                 {"title", QStringLiteral("Купить хлеб")},
                 {"body", QStringLiteral("завтра в 7:00")},
                 {"dueAtMs", 1000}};
  for (const char* key : withoutKeys) map.erase(QString::fromLatin1(key));
  return map;
}

TEST_F(Host, AnswersEveryMethodAsTheChannelContractSays) {
  attach();
  const MethodReply badArgs = MethodReply::failure(QStringLiteral("BAD_ARGS"),
                                                   QStringLiteral("Missing notification fields"));
  Value::Map titleNotText = *notification({}).asMap();
  titleNotText[QStringLiteral("title")] = 5;
  const struct {
    const char* method;
    Value arguments;
    MethodReply expected;
  } cases[] = {
      {"requestNotificationPermission", Value(), MethodReply::success(false)},
      {"showNotification", notification({}), MethodReply::success(true)},
      {"showNotification", notification({"body"}), badArgs},
      {"showNotification", notification({"id"}), badArgs},
      {"showNotification", titleNotText, badArgs},
      {"showNotification", Value(), badArgs},
      {"scheduleNotification", notification({"dueAtMs"}), MethodReply::success(true)},
      {"syncScheduledNotifications", Value::Map{{"items", 3}}, MethodReply::success(true)},
      {"dismissNotification", Value(), MethodReply::success(true)},
      {"updateMenuBar", Value(), MethodReply::success(true)},
      {"showMainWindow", Value::Map{{"focusComposer", QStringLiteral("yes")}},
       MethodReply::success(true)},
      {"pickAudioFile", Value(), MethodReply::success()},
      {"playUiSound", Value::Map{{"path", QStringLiteral("/missing.wav")}}, MethodReply::success()},
      {"installUpdate", Value(),
       MethodReply::failure(QStringLiteral("busy"), QStringLiteral("Updater is not ready"))},
      {"getSupportdirectory", Value(), MethodReply::notImplemented()},
      {"onReminderAction", Value(), MethodReply::notImplemented()},
  };
  for (const auto& testCase : cases) {
    SCOPED_TRACE(testCase.method);
    EXPECT_EQ(callHost(QString::fromLatin1(testCase.method), testCase.arguments),
              testCase.expected);
  }
  EXPECT_TRUE(callsToApp.empty()) << "a focusComposer that is not a bool counts as false";
}

TEST_F(Host, SupportDirectoryIsCreatedOwnerOnlyOrReportsTheSystemError) {
  attach();
  QTemporaryDir root;
  const QByteArray savedDataHome = qgetenv("XDG_DATA_HOME");
  qputenv("XDG_DATA_HOME", root.filePath("data").toUtf8());

  const QString expected = root.filePath("data/Tickvale");
  for (int attempt = 0; attempt < 2; ++attempt) {
    EXPECT_EQ(callHost(QStringLiteral("getSupportDirectory")), MethodReply::success(expected));
  }
  EXPECT_EQ(QFile::permissions(expected) & 0x0077, QFileDevice::Permissions());

  QFile plainFile(root.filePath("plain-file"));
  ASSERT_TRUE(plainFile.open(QIODevice::WriteOnly));
  qputenv("XDG_DATA_HOME", plainFile.fileName().toUtf8());
  EXPECT_EQ(callHost(QStringLiteral("getSupportDirectory")),
            MethodReply::failure(QStringLiteral("FS_ERROR"), QStringLiteral("Not a directory")));
  qputenv("XDG_DATA_HOME", savedDataHome);
}

TEST_F(Host, MenuBarUpdatesMergeLabelsAndKeepRowsUnlessNewOnesCome) {
  attach();
  const Value rows = Value::List{Value::Map{{"id", 1}}, Value::Map{{"id", 2}}};
  callHost(QStringLiteral("updateMenuBar"),
           Value::Map{{"activeCount", 4},
                      {"overdueCount", 2},
                      {"labels", Value::Map{{"done", QStringLiteral("Done")},
                                            {"language", QStringLiteral("en")}}},
                      {"items", rows}});
  EXPECT_EQ(delegate.menuState().activeCount, 4);
  EXPECT_EQ(delegate.menuState().labels.value("done"), QStringLiteral("Done"));
  EXPECT_EQ(delegate.menuState().labels.value("language"), QStringLiteral("en"));
  EXPECT_EQ(delegate.menuState().labels.value("snooze10m"), QStringLiteral("+10 мин"));

  const Value notAllMaps = Value::List{Value::Map{{"id", 3}}, 5};
  callHost(QStringLiteral("updateMenuBar"),
           Value::Map{{"activeCount", QStringLiteral("4")},
                      {"labels", Value::Map{{"snooze10m", QStringLiteral("+10 min")}}},
                      {"items", notAllMaps}});
  EXPECT_EQ(delegate.menuState().activeCount, 0);
  EXPECT_EQ(delegate.menuState().overdueCount, 0);
  EXPECT_EQ(delegate.menuState().labels.value("done"), QStringLiteral("Done"));
  EXPECT_EQ(delegate.menuState().labels.value("snooze10m"), QStringLiteral("+10 min"));
  EXPECT_EQ(Value(delegate.menuState().items), rows);
}

TEST_F(Host, ResponsesBeforeTheChannelExistsKeepOnlyTheNewestOfEachKind) {
  delegate.deliverReminderAction(3, QStringLiteral("ACTION_DONE"));
  delegate.deliverReminderAction(4, QStringLiteral("ACTION_SNOOZE_10M"));
  delegate.deliverOpenReminder(8);
  attach();
  drainEvents();
  ASSERT_EQ(callsToApp.size(), 2u);
  EXPECT_EQ(callsToApp[0].method, QStringLiteral("onReminderAction"));
  EXPECT_EQ(callsToApp[0].arguments,
            Value(Value::Map{{"id", 4}, {"action", QStringLiteral("ACTION_SNOOZE_10M")}}));
  EXPECT_EQ(callsToApp[1].method, QStringLiteral("onOpenReminder"));
  EXPECT_EQ(callsToApp[1].arguments, Value(Value::Map{{"id", 8}}));
}

TEST_F(Host, WindowHasTheInitialGeometry) {
  EXPECT_EQ(window.size(), QSize(380, 740));
  EXPECT_EQ(window.minimumSize(), QSize(380, 560));
  EXPECT_EQ(window.title(), QStringLiteral("Tickvale"));
  const QRect available = window.screen()->availableGeometry();
  EXPECT_EQ(window.geometry().center(), available.center());
}

TEST_F(Host, ClosingKeepsTheWindowUntilQuittingAndShowingBringsItBack) {
  attach();
  window.show();
  // Without a system tray (as here) the window is minimised rather than hidden, so the user can
  // always get back to it.
  EXPECT_FALSE(window.close());
  EXPECT_TRUE(window.windowStates().testFlag(Qt::WindowMinimized));

  callHost(QStringLiteral("showMainWindow"), Value::Map{{"focusComposer", true}});
  drainEvents();
  EXPECT_FALSE(window.windowStates().testFlag(Qt::WindowMinimized));
  EXPECT_TRUE(window.isVisible());
  ASSERT_EQ(callsToApp.size(), 1u);
  EXPECT_EQ(callsToApp[0].method, QStringLiteral("onFocusComposer"));

  // Quitting ends the event loop, so the answer is collected without running one.
  std::optional<MethodReply> quitReply;
  app.invokeMethod(QStringLiteral("quitApp"), {},
                   [&quitReply](const MethodReply& reply) { quitReply = reply; });
  drainEvents();
  EXPECT_EQ(quitReply, MethodReply::success(true));
  EXPECT_TRUE(delegate.isQuitting());
  EXPECT_TRUE(window.close());
  EXPECT_FALSE(window.isVisible());
}

}  // namespace
}  // namespace tickvale
