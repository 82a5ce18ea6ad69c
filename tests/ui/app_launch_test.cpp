/*
 * Launches the app on a store whose settings table rejects each insert and update, and checks that
 * the window still gets a root item that tells the reason. The store is first created through the
 * app's own database class, then spoiled over a second SQLite connection, and launched last
 * against a linked channel that plays the host.
 */
#include <QQuickItem>
#include <QQuickView>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include "core/database/reminder_database.h"
#include "engine/method_channel.h"
#include "main/app_launch.h"
#include "manual_clock.h"
#include "process_events.h"

namespace tickvale::testing {
namespace {

// Runs SQL on the store file behind Tickvale's back, as another program or a failing disk would.
void runSql(const QString& path, const char* sql) {
  sqlite3* connection = nullptr;
  ASSERT_EQ(sqlite3_open(path.toUtf8().constData(), &connection), SQLITE_OK);
  EXPECT_EQ(sqlite3_exec(connection, sql, nullptr, nullptr, nullptr), SQLITE_OK)
      << sqlite3_errmsg(connection);
  sqlite3_close(connection);
}

// App's entry against a host that answers every call, on a store whose writes all fail.
TEST(AppLaunchTest, AStoreThatFailsWhileTheControllerStartsShowsWhyInsteadOfABlankWindow) {
  QTemporaryDir directory;
  const QString path = directory.filePath(QStringLiteral("tickvale.db"));
  ManualClock clock(0);
  // Opening and closing once creates the file and its settings table; CREATE TRIGGER would fail on
  // a missing table.
  ReminderDatabase::openFile(path, clock)->close();
  runSql(path,
         "CREATE TRIGGER full_on_insert BEFORE INSERT ON settings "
         "BEGIN SELECT RAISE(ABORT, 'database or disk is full'); END;"
         "CREATE TRIGGER full_on_update BEFORE UPDATE ON settings "
         "BEGIN SELECT RAISE(ABORT, 'database or disk is full'); END;");

  MethodChannel appEnd(kHostChannelName);
  MethodChannel hostEnd(kHostChannelName);
  MethodChannel::link(appEnd, hostEnd);
  hostEnd.setMethodCallHandler([&](const MethodCall& call, const MethodResult& result) {
    // The support directory points the app at the prepared store; other calls succeed with an
    // empty value.
    result.success(call.method == u"getSupportDirectory" ? Value(directory.path()) : Value());
  });
  QQuickView window;
  auto launch = launchApp({appEnd, window});

  // ASSERT, because the checks below dereference the root item.
  ASSERT_TRUE(processEventsUntil([&] { return window.rootObject() != nullptr; }));
  EXPECT_TRUE(window.rootObject()->property("detail").toString().contains(u"disk is full"));
  EXPECT_FALSE(window.rootObject()->property("heading").toString().isEmpty());
}

}  // namespace
}  // namespace tickvale::testing
