#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <SQLiteCpp/Exception.h>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include <set>

#include "store_fixture.h"

namespace tickvale::testing {
namespace {

const QRegularExpression kUuidV4(
    QStringLiteral("^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$"));

mode_t modeOf(const QString& path) {
  struct stat info {};
  EXPECT_EQ(::stat(QFile::encodeName(path).constData(), &info), 0) << path.toStdString();
  return info.st_mode & 0777;
}

// Everything a second opening could change: schema, reminders and settings.
std::string dumpOf(const SQLite::Database& db) {
  std::string dump;
  for (const char* sql :
       {"SELECT type || ' ' || name || ' ' || COALESCE(sql, '') FROM sqlite_master ORDER BY name",
        "SELECT id || '|' || sync_id || '|' || text || '|' || status || '|' || updated_at || '|' "
        "|| dirty FROM reminders ORDER BY id",
        "SELECT key || '=' || value FROM settings ORDER BY key"}) {
    SQLite::Statement statement(db, sql);
    while (statement.executeStep()) dump += statement.getColumn(0).getString() + "\n";
  }
  return dump;
}

std::set<std::string> indexNames(const SQLite::Database& db) {
  SQLite::Statement statement(
      db, "SELECT name FROM sqlite_master WHERE type = 'index' AND name LIKE 'idx_%'");
  std::set<std::string> names;
  while (statement.executeStep()) names.insert(statement.getColumn(0).getString());
  return names;
}

const std::set<std::string> kAllIndexes{"idx_reminders_dirty", "idx_reminders_status_due",
                                        "idx_reminders_status_nag", "idx_reminders_sync_id"};

TEST(ReminderDatabaseOpenTest, FreshPathGivesPrivateFullyMigratedFileAndReopeningChangesNothing) {
  QTemporaryDir dir;
  ManualClock clock(1'000'000);
  const QString folder = dir.filePath(QStringLiteral("a/b"));
  const QString path = folder + QStringLiteral("/tickvale.db");

  auto store = ReminderDatabase::openFile(path, clock);
  store->createReminder(2'000'000, QStringLiteral("one"));
  store->setSyncCursor(5);
  // SQLite gives its journal files the database file's mode.
  EXPECT_EQ(modeOf(path + QStringLiteral("-wal")), 0600u);
  store->close();

  EXPECT_EQ(modeOf(dir.filePath(QStringLiteral("a"))), 0700u);
  EXPECT_EQ(modeOf(folder), 0700u);
  EXPECT_EQ(modeOf(path), 0600u);
  SQLite::Database db(path.toStdString(), SQLite::OPEN_READWRITE);
  EXPECT_EQ(indexNames(db), kAllIndexes);
  EXPECT_EQ(db.execAndGet("PRAGMA journal_mode").getString(), "wal");
  const std::string before = dumpOf(db);

  ReminderDatabase::openFile(path, clock)->close();
  EXPECT_EQ(dumpOf(db), before);
}

TEST(ReminderDatabaseOpenTest, OpeningSomethingThatIsNoDatabaseThrowsSqliteError) {
  QTemporaryDir dir;
  ManualClock clock;
  const QString path = dir.filePath(QStringLiteral("tickvale.db"));
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(QByteArray(4096, 'x'));
  file.close();

  try {
    ReminderDatabase::openFile(path, clock);
    FAIL() << "expected an SQLite error";
  } catch (const SQLite::Exception& error) {
    EXPECT_EQ(error.getErrorCode(), SQLITE_NOTADB);
    EXPECT_NE(std::string(error.what()).find("not a database"), std::string::npos);
  }
}

TEST(ReminderDatabaseOpenTest, PreSyncFileGainsSyncColumnsFreshIdsAndIndexes) {
  QTemporaryDir dir;
  ManualClock clock;
  const QString path = dir.filePath(QStringLiteral("tickvale.db"));
  {
    SQLite::Database db(path.toStdString(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
    db.exec(
        "CREATE TABLE reminders (id INTEGER PRIMARY KEY AUTOINCREMENT, text TEXT NOT NULL, "
        "origin TEXT, origin_url TEXT, due_at INTEGER NOT NULL, status TEXT NOT NULL DEFAULT "
        "'scheduled', next_nag_at INTEGER, nag_count INTEGER NOT NULL DEFAULT 0, created_at "
        "INTEGER NOT NULL);"
        "INSERT INTO reminders (text, due_at, status, created_at) VALUES "
        "('old one', 10, 'done', 100), ('old two', 20, 'Done', 200);");
  }

  auto store = ReminderDatabase::openFile(path, clock);

  const auto one = store->getReminder(1);
  const auto two = store->getReminder(2);
  ASSERT_TRUE(one && two);
  EXPECT_TRUE(kUuidV4.match(one->syncId).hasMatch()) << one->syncId.toStdString();
  EXPECT_TRUE(kUuidV4.match(two->syncId).hasMatch()) << two->syncId.toStdString();
  EXPECT_NE(one->syncId, two->syncId);
  EXPECT_EQ(one->updatedAt, 100);
  EXPECT_EQ(two->updatedAt, 200);
  EXPECT_TRUE(one->dirty && two->dirty);
  EXPECT_EQ(one->status, ReminderStatus::done);
  // An unknown status reads as scheduled but is not rewritten.
  EXPECT_EQ(two->status, ReminderStatus::scheduled);
  store->close();
  SQLite::Database db(path.toStdString(), SQLite::OPEN_READWRITE);
  EXPECT_EQ(db.execAndGet("SELECT status FROM reminders WHERE id = 2").getString(), "Done");
  EXPECT_EQ(db.execAndGet("SELECT updated_at FROM reminders WHERE id = 1").getInt64(), 100);
  EXPECT_EQ(indexNames(db), kAllIndexes);
}

TEST(ReminderDatabaseOpenTest, RowsWithoutIdOrVersionAreCompletedAndOthersLeftAlone) {
  QTemporaryDir dir;
  ManualClock clock;
  const QString path = dir.filePath(QStringLiteral("tickvale.db"));
  const std::string kept = "0b5e3f0c-7d1a-4c2e-9f00-123456789abc";
  {
    // Current columns, but written by a build that left some rows unversioned.
    SQLite::Database db(path.toStdString(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
    db.exec(
        "CREATE TABLE reminders (id INTEGER PRIMARY KEY AUTOINCREMENT, sync_id TEXT, text TEXT "
        "NOT NULL, origin TEXT, origin_url TEXT, due_at INTEGER NOT NULL, status TEXT NOT NULL "
        "DEFAULT 'scheduled', next_nag_at INTEGER, nag_count INTEGER NOT NULL DEFAULT 0, "
        "created_at INTEGER NOT NULL, updated_at INTEGER NOT NULL DEFAULT 0, dirty INTEGER NOT "
        "NULL DEFAULT 1);");
    db.exec(
        "INSERT INTO reminders (sync_id, text, due_at, created_at, updated_at, dirty) VALUES "
        "('', 'empty id', 1, 100, 0, 0), "
        "('" +
        kept +
        "', 'valid id', 1, 200, 0, 0), "
        "(NULL, 'versioned', 1, 300, 350, 0), "
        "('11111111-2222-4333-8444-555555555555', 'untouched', 1, 400, 450, 0);");
  }

  auto store = ReminderDatabase::openFile(path, clock);

  const auto emptyId = *store->getReminder(1);
  EXPECT_TRUE(kUuidV4.match(emptyId.syncId).hasMatch());
  EXPECT_EQ(emptyId.updatedAt, 100);
  EXPECT_TRUE(emptyId.dirty);
  const auto validId = *store->getReminder(2);
  EXPECT_EQ(validId.syncId.toStdString(), kept);
  EXPECT_EQ(validId.updatedAt, 200);
  EXPECT_TRUE(validId.dirty);
  const auto versioned = *store->getReminder(3);
  EXPECT_TRUE(kUuidV4.match(versioned.syncId).hasMatch());
  EXPECT_EQ(versioned.updatedAt, 350);
  EXPECT_TRUE(versioned.dirty);
  const auto untouched = *store->getReminder(4);
  EXPECT_EQ(untouched.updatedAt, 450);
  EXPECT_FALSE(untouched.dirty);
}

struct LegacyUrlCase {
  const char* stored;
  bool replaced;
};

class LegacySyncUrlTest : public StoreTest, public ::testing::WithParamInterface<LegacyUrlCase> {};

TEST_P(LegacySyncUrlTest, OnlyTheOldLoopbackAddressesMoveToTheDefaultServer) {
  const auto active = make(kStartMs + 1000);
  const auto trashed = make(kStartMs + 1000, ReminderStatus::cancelled);
  markAllClean();
  store->setSyncCursor(42);
  auto db = raw();
  SQLite::Statement write(db, "INSERT INTO settings (key, value) VALUES ('sync_server_url', ?)");
  write.bind(1, GetParam().stored);
  write.exec();

  reopen();

  const std::string url = text("SELECT value FROM settings WHERE key = 'sync_server_url'");
  if (GetParam().replaced) {
    EXPECT_EQ(QString::fromStdString(url), kDefaultSyncServerUrl);
    EXPECT_EQ(store->getSyncCursor(), 0);
    EXPECT_TRUE(store->getReminder(active.id)->dirty);
    EXPECT_FALSE(store->getReminder(trashed.id)->dirty);
  } else {
    EXPECT_EQ(url, GetParam().stored);
    EXPECT_EQ(store->getSyncCursor(), 42);
    EXPECT_FALSE(store->getReminder(active.id)->dirty);
  }
}

INSTANTIATE_TEST_SUITE_P(Addresses, LegacySyncUrlTest,
                         ::testing::Values(LegacyUrlCase{"http://127.0.0.1:3099", true},
                                           LegacyUrlCase{"  http://127.0.0.1:3099 \n", true},
                                           LegacyUrlCase{"http://localhost:3099", true},
                                           LegacyUrlCase{"http://127.0.0.1:3100", false},
                                           LegacyUrlCase{"http://127.0.0.1:3099/sync", false},
                                           LegacyUrlCase{"https://127.0.0.1:3099", false}));

TEST(GenerateUuidV4Test, ManyDrawsAreWellFormedVersion4AndNeverRepeat) {
  std::set<QString> seen;
  for (int i = 0; i < 5000; ++i) {
    const QString id = ReminderDatabase::generateUuidV4();
    ASSERT_TRUE(kUuidV4.match(id).hasMatch()) << id.toStdString();
    seen.insert(id);
  }
  EXPECT_EQ(seen.size(), 5000u);
}

}  // namespace
}  // namespace tickvale::testing
