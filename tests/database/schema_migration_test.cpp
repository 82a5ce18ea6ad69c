/*
 * Opens reminder files in many starting states through ReminderDatabase::openFile and checks what
 * ends up on disk: a missing path, bytes that are no database, a protected file, a pre-sync
 * schema, half-versioned rows, a locked file and an old server address. Tests usually prepare the
 * file over a raw SQLite connection, let openFile act on it, then compare through the store's
 * getters or through raw SQL. The raw view matters because the getters interpret values while SQL
 * shows what is stored. Lock tests hold the write lock on a second connection, on another thread
 * where the store has to wait for its release.
 */
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <SQLiteCpp/Exception.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/fs.h>
#include <sqlite3.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <latch>
#include <set>
#include <thread>

#include "store_fixture.h"

namespace tickvale::testing {
namespace {

// The third group must start with 4 (the version) and the fourth with 8, 9, a or b (the variant).
// Only lower-case hex matches, so an upper-case id counts as malformed.
const QRegularExpression kUuidV4(
    QStringLiteral("^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$"));

// Masking with 0777 drops the file type bits, so a directory compares equal to a plain 0700. If
// stat fails, the expectation is recorded and the zeroed struct yields 0.
mode_t modeOf(const QString& path) {
  struct stat info {};
  EXPECT_EQ(::stat(QFile::encodeName(path).constData(), &info), 0) << path.toStdString();
  return info.st_mode & 0777;
}

// Everything a second opening could change: schema, reminders and settings.
std::string dumpOf(const SQLite::Database& db) {
  std::string dump;
  // Each query has an ORDER BY so that two dumps differ only when content differs. COALESCE is
  // needed because joining text with NULL gives NULL, and the indexes SQLite creates by itself
  // have a NULL sql column; without it their names would vanish from the dump.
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

// The name filter leaves out SQLite's own sqlite_autoindex entries, so the result can be compared
// with kAllIndexes as a whole set, where a missing index fails just like an extra one.
std::set<std::string> indexNames(const SQLite::Database& db) {
  SQLite::Statement statement(
      db, "SELECT name FROM sqlite_master WHERE type = 'index' AND name LIKE 'idx_%'");
  std::set<std::string> names;
  while (statement.executeStep()) names.insert(statement.getColumn(0).getString());
  return names;
}

const std::set<std::string> kAllIndexes{"idx_reminders_dirty", "idx_reminders_dirty_updated",
                                        "idx_reminders_status_due", "idx_reminders_status_nag",
                                        "idx_reminders_sync_id"};

// A file as written before sync: no sync columns, no sync indexes.
void writePreSyncFile(const QString& path) {
  // The connection closes when the function returns, so a following openFile or lock holder meets
  // no leftover handle from here. WAL mode is stored in the file and outlasts the connection.
  SQLite::Database db(path.toStdString(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
  db.exec("PRAGMA journal_mode = WAL");
  // AUTOINCREMENT numbers the rows 1 and 2. Tests rely on their created_at values 100 and 200, and
  // on 'Done' with a capital D, which is not a known status text.
  db.exec(
      "CREATE TABLE reminders (id INTEGER PRIMARY KEY AUTOINCREMENT, text TEXT NOT NULL, "
      "origin TEXT, origin_url TEXT, due_at INTEGER NOT NULL, status TEXT NOT NULL DEFAULT "
      "'scheduled', next_nag_at INTEGER, nag_count INTEGER NOT NULL DEFAULT 0, created_at "
      "INTEGER NOT NULL);"
      "INSERT INTO reminders (text, due_at, status, created_at) VALUES "
      "('old one', 10, 'done', 100), ('old two', 20, 'Done', 200);");
}

// Makes the file impossible to open for writing, also for root, who ignores file modes; undone
// on destruction so the temporary directory can go.
class WriteProtection {
 public:
  // The mode is changed before the immutable flag is set, because chmod fails on an immutable
  // file.
  explicit WriteProtection(const QString& path) : _path(QFile::encodeName(path)) {
    ::chmod(_path.constData(), 0400);
    if (::geteuid() == 0) _immutable = setImmutable(true);
  }
  // Reverse order of the constructor: while the flag is set, neither the chmod nor the removal of
  // the file would succeed.
  ~WriteProtection() {
    if (_immutable) setImmutable(false);
    ::chmod(_path.constData(), 0600);
  }
  // False when this file system cannot protect a file from root.
  bool holds() const { return ::geteuid() != 0 || _immutable; }

 private:
  // Reads the current flags first and changes one bit, so other attributes of the file survive. A
  // read-only descriptor is enough for both ioctl calls, which is why this works after the chmod
  // to 0400.
  bool setImmutable(bool on) const {
    const int fd = ::open(_path.constData(), O_RDONLY);
    if (fd < 0) return false;
    int flags = 0;
    bool done = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
    // The && skips the write when the flags could not be read; otherwise the zero in flags would
    // wipe the file's other attributes.
    done = done && ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    ::close(fd);
    return done;
  }

  QByteArray _path;
  // True only after this object has set the flag itself, so the destructor clears nothing it did
  // not set.
  bool _immutable = false;
};

TEST(ReminderDatabaseOpenTest, FreshPathGivesPrivateFullyMigratedFileAndReopeningChangesNothing) {
  QTemporaryDir dir;
  ManualClock clock(1'000'000);
  // Neither a nor a/b exists yet, so openFile has to create both levels, and both are checked for
  // mode 0700 below.
  const QString folder = dir.filePath(QStringLiteral("a/b"));
  const QString path = folder + QStringLiteral("/tickvale.db");

  auto store = ReminderDatabase::openFile(path, clock);
  // The reminder and the cursor give the second opening a row and a setting it could wrongly
  // alter; with empty tables the dump would compare little more than the schema.
  store->createReminder(2'000'000, QStringLiteral("one"));
  store->setSyncCursor(5);
  // SQLite gives its journal files the database file's mode.
  EXPECT_EQ(modeOf(path + QStringLiteral("-wal")), 0600u);
  // The mode of the -wal file has to be read before this, since SQLite normally deletes that file
  // when the last connection closes.
  store->close();

  EXPECT_EQ(modeOf(dir.filePath(QStringLiteral("a"))), 0700u);
  EXPECT_EQ(modeOf(folder), 0700u);
  EXPECT_EQ(modeOf(path), 0600u);
  SQLite::Database db(path.toStdString(), SQLite::OPEN_READWRITE);
  EXPECT_EQ(indexNames(db), kAllIndexes);
  EXPECT_EQ(db.execAndGet("PRAGMA journal_mode").getString(), "wal");
  const std::string before = dumpOf(db);

  // A second opening that repeated a migration step, such as giving a new sync_id or marking a row
  // dirty, would show up as a difference between the dumps.
  ReminderDatabase::openFile(path, clock)->close();
  EXPECT_EQ(dumpOf(db), before);
}

TEST(ReminderDatabaseOpenTest, OpeningSomethingThatIsNoDatabaseThrowsSqliteError) {
  QTemporaryDir dir;
  ManualClock clock;
  const QString path = dir.filePath(QStringLiteral("tickvale.db"));
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  // The content must not be empty: SQLite accepts a zero-length file as a new database. With 4096
  // bytes of 'x' the header check fails instead.
  file.write(QByteArray(4096, 'x'));
  file.close();

  try {
    ReminderDatabase::openFile(path, clock);
    // FAIL records the failure and returns from the test, so an opening that wrongly succeeds is
    // reported here and does not reach the catch block.
    FAIL() << "expected an SQLite error";
  } catch (const SQLite::Exception& error) {
    EXPECT_EQ(error.getErrorCode(), SQLITE_NOTADB);
    EXPECT_NE(std::string(error.what()).find("not a database"), std::string::npos);
  }
}

TEST(ReminderDatabaseOpenTest, AWriteProtectedFileIsRefusedAtOpeningWithItsReason) {
  QTemporaryDir dir;
  ManualClock clock;
  const QString path = dir.filePath(QStringLiteral("tickvale.db"));
  // The file is created and migrated first, so the later refusal cannot come from a migration that
  // needed to write.
  ReminderDatabase::openFile(path, clock)->close();
  // Declared after dir and therefore destroyed before it, which lifts the protection in time for
  // the directory's removal.
  const WriteProtection protection(path);
  if (!protection.holds()) GTEST_SKIP() << "this file system cannot write-protect a file from root";

  try {
    // SQLite by itself falls back to read-only access when a file cannot be opened for writing,
    // and would complain only at the first write. The test requires the error already at opening.
    ReminderDatabase::openFile(path, clock);
    FAIL() << "expected an SQLite error";
  } catch (const SQLite::Exception& error) {
    EXPECT_EQ(error.getErrorCode(), SQLITE_READONLY);
    EXPECT_NE(std::string(error.what()).find("write-protected"), std::string::npos) << error.what();
  }
}

TEST(ReminderDatabaseOpenTest, AnInterruptedMigrationLeavesTheOldFileAndTheNextOpeningRetries) {
  QTemporaryDir dir;
  ManualClock clock;
  const QString path = dir.filePath(QStringLiteral("tickvale.db"));
  writePreSyncFile(path);
  SQLite::Database db(path.toStdString(), SQLite::OPEN_READWRITE);
  // Fails the second row's versioning, after columns were added and the first row was written.
  db.exec(
      "CREATE TRIGGER interrupt BEFORE UPDATE ON reminders WHEN OLD.id = 2 "
      "BEGIN SELECT RAISE(ABORT, 'interrupted'); END;");
  const auto schemaAndRows = [&db] {
    std::string dump;
    for (const char* sql : {"SELECT name || ' ' || COALESCE(sql, '') FROM sqlite_master",
                            "SELECT name FROM pragma_table_info('reminders')",
                            "SELECT id || '|' || text || '|' || status FROM reminders"}) {
      SQLite::Statement statement(db, sql);
      while (statement.executeStep()) dump += statement.getColumn(0).getString() + "\n";
    }
    return dump;
  };
  const std::string before = schemaAndRows();

  EXPECT_THROW(ReminderDatabase::openFile(path, clock), SQLite::Exception);

  // SQLite's schema changes are transactional, so the added columns have to disappear together
  // with the first row's new values. The trigger was created before the first dump and is part of
  // both.
  EXPECT_EQ(schemaAndRows(), before);
  db.exec("DROP TRIGGER interrupt");
  auto store = ReminderDatabase::openFile(path, clock);
  // Row 2 is the one the trigger stopped, so a valid id here shows that the retry got past the
  // point of failure.
  EXPECT_TRUE(kUuidV4.match(store->getReminder(2)->syncId).hasMatch());
  EXPECT_EQ(indexNames(db), kAllIndexes);
}

// Another connection (a second process, a backup tool) holds the write lock for a moment.
class LockedByAnotherConnection : public StoreTest {
 protected:
  // Takes the lock of the file on another thread and gives it up after holdFor.
  void holdWriteLock(const QString& file, std::chrono::milliseconds holdFor) {
    std::latch taken(1);
    // file and holdFor are copied because the thread outlives this call. The latch can be captured
    // by reference because the function waits for it before returning.
    _holder = std::thread([file, holdFor, &taken] {
      SQLite::Database other(file.toStdString(), SQLite::OPEN_READWRITE);
      // IMMEDIATE takes the write lock at once; a plain BEGIN would take none until the first
      // write, and the latch would then announce a lock that is not held.
      other.exec("BEGIN IMMEDIATE");
      taken.count_down();
      std::this_thread::sleep_for(holdFor);
      other.exec("COMMIT");
    });
    taken.wait();
  }

  // Destroying a thread that is still joinable ends the process, so it is joined here even when
  // the test body stopped early. This also closes the other connection before the temporary
  // directory goes.
  void TearDown() override {
    if (_holder.joinable()) _holder.join();
  }

  std::thread _holder;
};

TEST_F(LockedByAnotherConnection, AnUpToDateFileOpensAndReadsWithoutTheLock) {
  make(kStartMs);
  store->close();
  SQLite::Database other(path().toStdString(), SQLite::OPEN_READWRITE);
  // In WAL mode a writer does not block readers. The lock is held until the ROLLBACK below, so an
  // opening that tried to write anything could not succeed.
  other.exec("BEGIN IMMEDIATE");

  store = ReminderDatabase::openFile(path(), clock);

  EXPECT_EQ(store->listActive().size(), 1u);
  other.exec("ROLLBACK");
}

TEST_F(LockedByAnotherConnection, AChangeWaitsForALockHeldBriefly) {
  // The lock is already taken when this returns, so the change below starts while it is held and
  // has to wait up to 300 ms instead of failing as busy.
  holdWriteLock(path(), std::chrono::milliseconds(300));

  EXPECT_NO_THROW(store->createReminder(kStartMs, QStringLiteral("waited")));
  EXPECT_EQ(store->listActive().size(), 1u);
}

TEST_F(LockedByAnotherConnection, AMigrationWaitsForALockHeldBriefly) {
  // A separate file is needed because the fixture has already opened, and so migrated, the one at
  // path().
  const QString preSync = _dir.filePath(QStringLiteral("pre-sync.db"));
  writePreSyncFile(preSync);
  holdWriteLock(preSync, std::chrono::milliseconds(300));

  EXPECT_NO_THROW(ReminderDatabase::openFile(preSync, clock));
  EXPECT_EQ(indexNames(SQLite::Database(preSync.toStdString())), kAllIndexes);
}

TEST(ReminderDatabaseOpenTest, PreSyncFileGainsSyncColumnsFreshIdsAndIndexes) {
  QTemporaryDir dir;
  ManualClock clock;
  const QString path = dir.filePath(QStringLiteral("tickvale.db"));
  writePreSyncFile(path);

  auto store = ReminderDatabase::openFile(path, clock);

  const auto one = store->getReminder(1);
  const auto two = store->getReminder(2);
  ASSERT_TRUE(one && two);
  EXPECT_TRUE(kUuidV4.match(one->syncId).hasMatch()) << one->syncId.toStdString();
  EXPECT_TRUE(kUuidV4.match(two->syncId).hasMatch()) << two->syncId.toStdString();
  // Guards against one id being generated once and written to both rows.
  EXPECT_NE(one->syncId, two->syncId);
  // The version of an old row comes from its created_at, 100 and 200 here, not from the time of
  // the migration.
  EXPECT_EQ(one->updatedAt, 100);
  EXPECT_EQ(two->updatedAt, 200);
  EXPECT_TRUE(one->dirty && two->dirty);
  EXPECT_EQ(one->status, ReminderStatus::done);
  // An unknown status reads as scheduled but is not rewritten.
  EXPECT_EQ(two->status, ReminderStatus::scheduled);
  store->close();
  SQLite::Database db(path.toStdString(), SQLite::OPEN_READWRITE);
  // Read with SQL because the getter maps both 'Done' and 'scheduled' to the same value and could
  // not show a rewrite.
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
    // All rows start with dirty = 0, so a dirty flag seen later was set by the opening. Row 1
    // lacks both id and version: it gets a new id and its created_at, 100. Row 2 lacks only the
    // version: it keeps its id and gets 200. Row 3 lacks only the id: it gets one and keeps 350.
    // Row 4 has both and stays clean.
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

// One stored server address, and whether reopening the file replaces it with
// kDefaultSyncServerUrl.
struct LegacyUrlCase {
  const char* stored;
  bool replaced;
};

class LegacySyncUrlTest : public StoreTest, public ::testing::WithParamInterface<LegacyUrlCase> {};

TEST_P(LegacySyncUrlTest, OnlyTheOldLoopbackAddressesMoveToTheDefaultServer) {
  const auto active = make(kStartMs + 1000);
  const auto trashed = make(kStartMs + 1000, ReminderStatus::cancelled);
  // From here on a dirty row can only be the work of the reopening.
  markAllClean();
  store->setSyncCursor(42);
  auto db = raw();
  SQLite::Statement write(db, "INSERT INTO settings (key, value) VALUES ('sync_server_url', ?)");
  write.bind(1, GetParam().stored);
  write.exec();

  reopen();

  const std::string url = text("SELECT value FROM settings WHERE key = 'sync_server_url'");
  // A replaced address means a different server, so the cursor goes from 42 back to 0 and the
  // active row is marked for sending again. The cancelled row stays clean.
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

// The second case shows that surrounding whitespace is ignored. The cases expected to stay differ
// from a legacy address in just one part, the port, the path or the scheme, so a prefix or host
// comparison would fail here.
INSTANTIATE_TEST_SUITE_P(Addresses, LegacySyncUrlTest,
                         ::testing::Values(LegacyUrlCase{"http://127.0.0.1:3099", true},
                                           LegacyUrlCase{"  http://127.0.0.1:3099 \n", true},
                                           LegacyUrlCase{"http://localhost:3099", true},
                                           LegacyUrlCase{"http://127.0.0.1:3100", false},
                                           LegacyUrlCase{"http://127.0.0.1:3099/sync", false},
                                           LegacyUrlCase{"https://127.0.0.1:3099", false}));

TEST(GenerateUuidV4Test, ManyDrawsAreWellFormedVersion4AndNeverRepeat) {
  // The set drops duplicates, so a single repeated id leaves it smaller than the 5000 draws.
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
