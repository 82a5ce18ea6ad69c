#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <qcoro/qcorotask.h>

#include "engine/app_entry.h"
#include "engine/clock.h"
#include "host/app_delegate.h"
#include "host/main_host_window.h"
#include "host_test_support.h"

namespace tickvale {
namespace {

const QString kService = QStringLiteral("org.freedesktop.Notifications");
const QString kPath = QStringLiteral("/org/freedesktop/Notifications");
const QString kDunstInterface = QStringLiteral("org.dunstproject.cmd0");

bool serverRuns() {
  return QDBusConnection::sessionBus().interface()->isServiceRegistered(kService);
}

QString serverName() {
  const QDBusMessage reply = QDBusConnection::sessionBus().call(QDBusMessage::createMethodCall(
      kService, kPath, kService, QStringLiteral("GetServerInformation")));
  return reply.arguments().value(0).toString();
}

uint displayedCount() {
  QDBusMessage get = QDBusMessage::createMethodCall(
      kService, kPath, QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
  get << kDunstInterface << QStringLiteral("displayedLength");
  const QDBusMessage reply = QDBusConnection::sessionBus().call(get);
  return reply.arguments().value(0).value<QDBusVariant>().variant().toUInt();
}

// A text field of a history entry, which dunst prints as {"type": "s", "data": text}.
QString textField(const QJsonValue& entry, const QString& key) {
  return entry[key][QStringLiteral("data")].toString();
}

// The entry of dunst's history whose summary is title, as `dunstctl history` prints it.
QJsonObject historyEntry(const QString& title) {
  QProcess dunstctl;
  dunstctl.start(QStringLiteral("dunstctl"), {QStringLiteral("history")});
  if (!dunstctl.waitForFinished(5000)) return {};
  const QJsonArray entries =
      QJsonDocument::fromJson(dunstctl.readAllStandardOutput())[QStringLiteral("data")]
          .toArray()
          .at(0)
          .toArray();
  for (const QJsonValue& entry : entries) {
    if (textField(entry, QStringLiteral("summary")) == title) return entry.toObject();
  }
  return {};
}

// The whole host (dispatcher, notification center, D-Bus client) against the real dunst on the
// test's X server and session bus.
TEST(NotificationDaemon, DunstShowsTheHostsNotificationAndItsClickReachesApp) {
  if (qEnvironmentVariableIsEmpty("DISPLAY")) GTEST_SKIP() << "needs an X server (scripts/test)";
  QProcess dunst;
  if (!serverRuns()) {
    const QString executable = QStandardPaths::findExecutable(QStringLiteral("dunst"));
    ASSERT_FALSE(executable.isEmpty()) << "dunst is not installed (scripts/setup installs it)";
    dunst.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    dunst.start(executable, {});
    ASSERT_TRUE(testing::waitUntil(serverRuns, 10000)) << "dunst did not take the bus name";
  }
  ASSERT_EQ(serverName(), QStringLiteral("dunst"));

  AppDelegate delegate{systemClock()};
  MainHostWindow window;
  MethodChannel app(kHostChannelName);
  std::vector<MethodCall> callsToApp;
  app.setMethodCallHandler([&](const MethodCall& call, const MethodResult& result) {
    callsToApp.push_back(call);
    result.success();
  });
  delegate.attachHostWindow(window, app);
  auto callHost = [&app](const char* method, Value arguments = {}) {
    return QCoro::waitFor(app.call(QString::fromLatin1(method), std::move(arguments)));
  };

  EXPECT_EQ(callHost("requestNotificationPermission"), MethodReply::success(true));
  const QString title = QStringLiteral("Купить хлеб & молоко");
  const uint displayedBefore = displayedCount();
  EXPECT_EQ(callHost("showNotification", Value::Map{{"id", 42},
                                                    {"title", title},
                                                    {"subtitle", QStringLiteral("Завтра")},
                                                    {"body", QStringLiteral("в 7:00")},
                                                    {"playSound", true}}),
            MethodReply::success(true));
  ASSERT_TRUE(testing::waitUntil([&] { return displayedCount() > displayedBefore; }))
      << "dunst shows no new notification";

  // dunst's own command for a click on the newest notification: its default action.
  QDBusMessage click =
      QDBusMessage::createMethodCall(kService, kPath, kDunstInterface, "NotificationAction");
  click << uint(0);
  QDBusConnection::sessionBus().call(click);
  ASSERT_TRUE(testing::waitUntil([&] { return !callsToApp.empty(); }));
  EXPECT_EQ(callsToApp[0].method, QStringLiteral("onOpenReminder"));
  EXPECT_EQ(callsToApp[0].arguments, Value(Value::Map{{"id", 42}}));

  // Closed notifications go to dunst's history, where their texts can be read back.
  QDBusConnection::sessionBus().call(QDBusMessage::createMethodCall(
      kService, kPath, kDunstInterface, QStringLiteral("NotificationCloseAll")));
  QJsonObject entry;
  ASSERT_TRUE(testing::waitUntil([&] { return !(entry = historyEntry(title)).isEmpty(); }))
      << "the notification is not in dunst's history";
  EXPECT_EQ(textField(entry, QStringLiteral("appname")), QStringLiteral("Tickvale"));
  const QString body = textField(entry, QStringLiteral("body"));
  EXPECT_TRUE(body.contains(QStringLiteral("в 7:00")) && body.contains(QStringLiteral("Завтра")))
      << body.toStdString();

  if (dunst.state() == QProcess::Running) {
    dunst.terminate();
    dunst.waitForFinished(5000);
  }
}

}  // namespace
}  // namespace tickvale
