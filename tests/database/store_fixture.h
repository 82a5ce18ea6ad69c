#pragma once

#include <QDateTime>
#include <QString>
#include <QTemporaryDir>

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/database/reminder_database.h"
#include "manual_clock.h"

namespace tickvale::testing {

inline std::vector<qint64> idsOf(const std::vector<Reminder>& reminders) {
  std::vector<qint64> ids;
  for (const Reminder& r : reminders) ids.push_back(r.id);
  return ids;
}

// A real store file in a fresh temporary directory, with a clock the test moves by hand, and
// a second raw connection for arranging and inspecting rows the store's API does not expose.
class StoreTest : public ::testing::Test {
 protected:
  static constexpr qint64 kStartMs = 1'767'225'600'000;  // 2026-01-01 00:00 UTC

  void SetUp() override {
    ASSERT_TRUE(_dir.isValid());
    store = ReminderDatabase::openFile(path(), clock);
  }

  QString path() const { return _dir.filePath(QStringLiteral("tickvale.db")); }

  void reopen() {
    store->close();
    store = ReminderDatabase::openFile(path(), clock);
  }

  SQLite::Database raw() const {
    return SQLite::Database(path().toStdString(), SQLite::OPEN_READWRITE);
  }

  void exec(const std::string& sql) const { raw().exec(sql); }

  // First column of the first row, as integer (0 for none).
  qint64 scalar(const std::string& sql) const {
    auto db = raw();
    SQLite::Statement statement(db, sql);
    return statement.executeStep() ? statement.getColumn(0).getInt64() : 0;
  }

  std::string text(const std::string& sql) const {
    auto db = raw();
    SQLite::Statement statement(db, sql);
    return statement.executeStep() ? statement.getColumn(0).getString() : std::string("<none>");
  }

  // A reminder created at the current clock time, then given status (and more via SQL).
  Reminder make(qint64 dueAt, ReminderStatus status = ReminderStatus::scheduled,
                const QString& title = QStringLiteral("r")) {
    const Reminder created = store->createReminder(dueAt, title);
    if (status != ReminderStatus::scheduled) store->setStatus(created.id, status);
    return *store->getReminder(created.id);
  }

  // Marks every row as acknowledged by the server, so later dirty flags are the test's own.
  void markAllClean() const { exec("UPDATE reminders SET dirty = 0"); }

  QTemporaryDir _dir;
  ManualClock clock{kStartMs};
  std::unique_ptr<ReminderDatabase> store;
};

}  // namespace tickvale::testing
