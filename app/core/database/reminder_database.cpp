#include "core/database/reminder_database.h"

#include <QFile>
#include <QFileInfo>

#include <SQLiteCpp/Column.h>
#include <SQLiteCpp/Exception.h>
#include <SQLiteCpp/Statement.h>
#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <set>
#include <span>
#include <string>
#include <tuple>

#include "core/database/private_files.h"
#include "core/database/reminder_row_reader.h"
#include "core/database/secure_random.h"
#include "core/database/settings_rows.h"
#include "core/database/uuid_v4.h"

namespace tickvale {
namespace {

constexpr const char* kTablesScript = R"sql(
CREATE TABLE IF NOT EXISTS reminders (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  sync_id TEXT DEFAULT NULL,
  text TEXT NOT NULL,
  origin TEXT DEFAULT NULL,
  origin_url TEXT DEFAULT NULL,
  due_at INTEGER NOT NULL,
  status TEXT NOT NULL DEFAULT 'scheduled',
  next_nag_at INTEGER DEFAULT NULL,
  nag_count INTEGER NOT NULL DEFAULT 0,
  created_at INTEGER NOT NULL,
  updated_at INTEGER NOT NULL DEFAULT 0,
  dirty INTEGER NOT NULL DEFAULT 1
);
CREATE TABLE IF NOT EXISTS settings (
  key TEXT PRIMARY KEY,
  value TEXT NOT NULL
);
)sql";

// Created once the sync columns exist and every row has its own sync id.
struct Index {
  const char* name;
  const char* creation;
};
constexpr std::array<Index, 5> kIndexes{{
    {"idx_reminders_status_due",
     "CREATE INDEX IF NOT EXISTS idx_reminders_status_due ON reminders(status, due_at)"},
    {"idx_reminders_status_nag",
     "CREATE INDEX IF NOT EXISTS idx_reminders_status_nag ON reminders(status, next_nag_at)"},
    {"idx_reminders_sync_id",
     "CREATE UNIQUE INDEX IF NOT EXISTS idx_reminders_sync_id ON reminders(sync_id)"},
    {"idx_reminders_dirty", "CREATE INDEX IF NOT EXISTS idx_reminders_dirty ON reminders(dirty)"},
    // The upload batch in its own order: the first 500 dirty rows are found without reading
    // or sorting the others. (A partial index of dirty rows alone would be smaller, but the
    // planner prefers idx_reminders_dirty to it and sorts again.)
    {"idx_reminders_dirty_updated",
     "CREATE INDEX IF NOT EXISTS idx_reminders_dirty_updated ON reminders(dirty, updated_at)"},
}};

// Columns added to files written before sync.
constexpr std::array<std::pair<const char*, const char*>, 3> kSyncColumns{{
    {"sync_id", "TEXT"},
    {"updated_at", "INTEGER NOT NULL DEFAULT 0"},
    {"dirty", "INTEGER NOT NULL DEFAULT 1"},
}};

// Rows that predate sync or were written without a version.
constexpr const char* kUnversioned = "WHERE sync_id IS NULL OR sync_id = '' OR updated_at = 0";

// What every local change of a reminder sets besides its own columns: the version stamp moves
// past both its old value and now (the bound parameter), and the row waits for upload.
constexpr const char* kLocalChange = "updated_at = MAX(updated_at + 1, ?), dirty = 1";

// A reminder taken back to scheduled at the time bound first: no repeat planned or counted.
constexpr const char* kRescheduled =
    "status = 'scheduled', due_at = ?, next_nag_at = NULL, nag_count = 0";

// SQLite waits this long for another connection's write lock before it reports "busy".
constexpr int kBusyTimeoutMs = 2000;

std::string selectReminders(const char* condition) {
  return std::string("SELECT ") + ReminderRowReader::kColumns + " FROM reminders " + condition;
}

// The list a row belongs in, by its stored status, as ReminderListKind; NULL for a status no
// list shows. Read from the column itself so the lists hold exactly what a query by status would.
constexpr const char* kListKind =
    "CASE status WHEN 'scheduled' THEN 0 WHEN 'sent' THEN 0 WHEN 'done' THEN 1 "
    "WHEN 'cancelled' THEN 2 WHEN 'note' THEN 3 END";

std::string selectListRows(const std::string& condition) {
  return std::string("SELECT ") + ReminderRowReader::kColumns + ", " + kListKind +
         " FROM reminders " + condition;
}

std::vector<ReminderListCache::Row> readListRows(SQLite::Statement& statement) {
  std::vector<ReminderListCache::Row> rows;
  while (statement.executeStep()) {
    const SQLite::Column kind = statement.getColumn(ReminderRowReader::kColumnCount);
    rows.push_back(
        {.reminder = ReminderRowReader::fromRow(statement),
         .kind = kind.isNull() ? std::nullopt : std::optional(ReminderListKind(kind.getInt()))});
  }
  statement.reset();
  return rows;
}

std::vector<qint64> idsOf(const std::vector<Reminder>& reminders) {
  std::vector<qint64> ids;
  ids.reserve(reminders.size());
  for (const Reminder& reminder : reminders) ids.push_back(reminder.id);
  return ids;
}

// "UPDATE reminders SET <assignments>, <local change> <condition>": parameters of the
// assignments come first, then now, then those of the condition.
std::string changeReminders(const char* assignments, const char* condition) {
  return std::string("UPDATE reminders SET ") + assignments + ", " + kLocalChange + " " + condition;
}

constexpr const char* kSyncCursorKey = "sync_cursor";

// Keeps every IN list well below SQLite's bound-parameter limit.
constexpr std::size_t kIdsPerStatement = 500;

// Reads every row, then resets the statement so it holds no read snapshot while cached.
std::vector<Reminder> readReminders(SQLite::Statement& statement) {
  std::vector<Reminder> reminders;
  while (statement.executeStep()) reminders.push_back(ReminderRowReader::fromRow(statement));
  statement.reset();
  return reminders;
}

QString textOf(const SQLite::Column& column) {
  return QString::fromUtf8(column.getText(), column.getBytes());
}

// Two hyphens are how people type a dash; stored texts carry the real one.
QString normalizeReminderText(QString text) {
  return text.replace(QLatin1String("--"), QString(QChar(0x2014)));
}

qint64 wholeSeconds(qint64 ms) { return ms / 1000 - (ms % 1000 < 0 ? 1 : 0); }

std::string placeholders(std::size_t count) {
  std::string marks;
  for (std::size_t i = 0; i < count; ++i) marks += i == 0 ? "?" : ", ?";
  return marks;
}

bool dismissesNotification(const RemoteReminderDto& item, qint64 now) {
  switch (item.status) {
    case ReminderStatus::done:
    case ReminderStatus::cancelled:
    case ReminderStatus::note:
      return true;
    case ReminderStatus::scheduled:
      return item.dueAt > now;
    case ReminderStatus::sent:
      break;
  }
  return false;
}

// Every field of a received reminder but its sync id, in the column order of the merge
// statements.
std::vector<SqlValue> remoteFields(const RemoteReminderDto& item) {
  return {item.text,      item.origin,   item.originUrl, item.dueAt,    toString(item.status),
          item.nextNagAt, item.nagCount, item.createdAt, item.updatedAt};
}

}  // namespace

std::unique_ptr<ReminderDatabase> ReminderDatabase::openFile(const QString& path,
                                                             const Clock& clock) {
  createPrivateDirectories(QFileInfo(path).absolutePath());
  // SQLite would create the file with the process umask (usually world-readable); creating
  // it first fixes the mode, and SQLite gives its -wal and -shm files the same one.
  createPrivateFileIfMissing(path);
  const std::string file = QFile::encodeName(path).toStdString();
  auto connection = std::make_unique<SQLite::Database>(
      file, SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE | SQLite::OPEN_NOMUTEX);
  // SQLite falls back to reading a file it may not write, and only the first change would
  // fail: far from the cause, after the user typed something.
  if (sqlite3_db_readonly(connection->getHandle(), "main") == 1) {
    throw SQLite::Exception("the database file " + file + " is write-protected", SQLITE_READONLY);
  }
  connection->setBusyTimeout(kBusyTimeoutMs);
  connection->exec("PRAGMA journal_mode = WAL;");
  // 16 MB of page cache instead of SQLite's 2 MB: a year of reminders stays in memory, so
  // lists and the dirty scan do not go back to the file for every row.
  connection->exec("PRAGMA cache_size = -16000;");
  return std::unique_ptr<ReminderDatabase>(new ReminderDatabase(std::move(connection), clock));
}

ReminderDatabase::ReminderDatabase(std::unique_ptr<SQLite::Database> connection, const Clock& clock)
    : _db(std::move(connection)), _clock(clock) {
  // The write lock only when there is something to change: an up-to-date file opens beside
  // another connection that is writing to it.
  if (_schemaIsCurrent()) return;
  // Every step checks again under the lock, since another connection may have migrated the
  // file meanwhile. One transaction: a large pre-sync file is rewritten with one commit, and an
  // interrupted migration leaves the old file for the next opening to retry.
  _transaction([&] {
    _connection().exec(kTablesScript);
    _migrateSyncColumns();
    for (const Index& index : kIndexes) _connection().exec(index.creation);
    _migrateLegacySyncUrl();
  });
}

void ReminderDatabase::close() {
  _statements.clear();
  _db.reset();
}

SQLite::Database& ReminderDatabase::_connection() {
  if (!_db) throw std::logic_error("the reminder database is closed");
  return *_db;
}

QString ReminderDatabase::generateUuidV4() {
  std::array<std::byte, 16> bytes;
  fillSecureRandom(bytes);
  return uuidV4FromBytes(bytes);
}

// --- statement helpers ---

SQLite::Statement& ReminderDatabase::_prepare(const std::string& sql,
                                              const std::vector<SqlValue>& arguments) {
  auto& cached = _statements[sql];
  if (!cached) cached = std::make_unique<SQLite::Statement>(_connection(), sql);
  // A reset reports the error of the statement's last failed run, which its caller has
  // already seen; the statement itself is ready again either way.
  cached->tryReset();
  cached->clearBindings();
  bindAll(*cached, arguments);
  return *cached;
}

std::vector<Reminder> ReminderDatabase::_query(const std::string& sql,
                                               const std::vector<SqlValue>& arguments) {
  return readReminders(_prepare(sql, arguments));
}

std::vector<ReminderListCache::Row> ReminderDatabase::_rowsByIds(const std::vector<qint64>& ids) {
  std::vector<ReminderListCache::Row> rows;
  for (std::size_t start = 0; start < ids.size(); start += kIdsPerStatement) {
    const auto chunk =
        std::span(ids).subspan(start, std::min(kIdsPerStatement, ids.size() - start));
    // Not cached: the statement's text changes with the number of ids.
    SQLite::Statement statement(_connection(),
                                selectListRows("WHERE id IN (" + placeholders(chunk.size()) + ")"));
    bindAll(statement, std::vector<SqlValue>(chunk.begin(), chunk.end()));
    const auto chunkRows = readListRows(statement);
    rows.insert(rows.end(), chunkRows.begin(), chunkRows.end());
  }
  std::sort(rows.begin(), rows.end(),
            [](const auto& a, const auto& b) { return a.reminder.id < b.reminder.id; });
  return rows;
}

std::vector<Reminder> ReminderDatabase::_byIds(const std::vector<qint64>& ids) {
  std::vector<Reminder> reminders;
  for (ReminderListCache::Row& row : _rowsByIds(ids)) reminders.push_back(std::move(row.reminder));
  return reminders;
}

// --- the kept lists ---

qint64 ReminderDatabase::_dataVersion() {
  SQLite::Statement& statement = _prepare("PRAGMA data_version", {});
  statement.executeStep();
  const qint64 version = statement.getColumn(0).getInt64();
  statement.reset();
  return version;
}

const ReminderList& ReminderDatabase::_list(ReminderListKind kind) {
  // The version is read before the rows: a commit landing in between makes the next read
  // start over rather than go unnoticed.
  const qint64 version = _dataVersion();
  if (!_lists || version != _listsDataVersion) {
    _lists.emplace();
    _lists->fill(readListRows(_prepare(selectListRows(""), {})));
    _listsDataVersion = version;
  }
  return _lists->list(kind);
}

void ReminderDatabase::_refreshLists(const std::vector<qint64>& ids) {
  if (_lists && !ids.empty()) _lists->update(ids, _rowsByIds(ids));
}

std::vector<qint64> ReminderDatabase::_selectIds(const std::string& sql,
                                                 const std::vector<SqlValue>& arguments) {
  SQLite::Statement& statement = _prepare(sql, arguments);
  std::vector<qint64> ids;
  while (statement.executeStep()) ids.push_back(statement.getColumn(0).getInt64());
  return ids;
}

std::optional<QString> ReminderDatabase::_selectText(const std::string& sql,
                                                     const std::vector<SqlValue>& arguments) {
  SQLite::Statement& statement = _prepare(sql, arguments);
  if (!statement.executeStep()) return std::nullopt;
  const QString text = textOf(statement.getColumn(0));
  statement.reset();
  return text;
}

std::set<QString> ReminderDatabase::_selectTexts(const std::string& sql) {
  SQLite::Statement& statement = _prepare(sql, {});
  std::set<QString> texts;
  while (statement.executeStep()) texts.insert(textOf(statement.getColumn(0)));
  return texts;
}

int ReminderDatabase::_execute(const std::string& sql, const std::vector<SqlValue>& arguments) {
  return _prepare(sql, arguments).exec();
}

// --- migrations ---

bool ReminderDatabase::_schemaIsCurrent() {
  const std::set<QString> names =
      _selectTexts("SELECT name FROM sqlite_master WHERE type IN ('table', 'index')");
  const std::set<QString> columns = _selectTexts("SELECT name FROM pragma_table_info('reminders')");
  const auto hasName = [&names](const char* name) { return names.contains(QLatin1String(name)); };
  const auto hasColumn = [&columns](const auto& column) {
    return columns.contains(QLatin1String(column.first));
  };
  if (!hasName("reminders") || !hasName("settings") ||
      !std::all_of(kIndexes.begin(), kIndexes.end(),
                   [&](const Index& index) { return hasName(index.name); }) ||
      !std::all_of(kSyncColumns.begin(), kSyncColumns.end(), hasColumn)) {
    return false;
  }
  return _selectIds(std::string("SELECT id FROM reminders ") + kUnversioned + " LIMIT 1", {})
             .empty() &&
         !_holdsLegacySyncUrl();
}

void ReminderDatabase::_migrateSyncColumns() {
  const std::set<QString> columns = _selectTexts("SELECT name FROM pragma_table_info('reminders')");
  for (const auto& [column, definition] : kSyncColumns) {
    if (columns.contains(QLatin1String(column))) continue;
    _connection().exec(std::string("ALTER TABLE reminders ADD COLUMN ") + column + " " +
                       definition);
  }
  const auto unversioned = _query(selectReminders(kUnversioned));
  for (const Reminder& row : unversioned) {
    const QString freshId = generateUuidV4();
    _execute("UPDATE reminders SET sync_id = ?, updated_at = ?, dirty = 1 WHERE id = ?",
             {row.syncId.isEmpty() ? freshId : row.syncId, row.updatedAt, row.id});
  }
}

bool ReminderDatabase::_holdsLegacySyncUrl() {
  const auto stored = _selectText("SELECT value FROM settings WHERE key = 'sync_server_url'", {});
  if (!stored) return false;
  const QString url = stored->trimmed();
  return url == kLegacyLoopbackSyncUrl || url == kLegacyLocalhostSyncUrl;
}

void ReminderDatabase::_migrateLegacySyncUrl() {
  if (!_holdsLegacySyncUrl()) return;
  // Together, so the new server is never asked from the old server's cursor.
  _storeSetting(QStringLiteral("sync_server_url"), kDefaultSyncServerUrl);
  _resetSyncPosition();
}

void ReminderDatabase::_storeSetting(const QString& key, const QString& value) {
  _execute(
      "INSERT INTO settings (key, value) VALUES (?, ?) "
      "ON CONFLICT(key) DO UPDATE SET value = excluded.value",
      {key, value});
}

void ReminderDatabase::_resetSyncPosition() {
  _storeSetting(QString::fromLatin1(kSyncCursorKey), QStringLiteral("0"));
  _execute("UPDATE reminders SET dirty = 1 WHERE status != 'cancelled'");
}

// --- reminders ---

Reminder ReminderDatabase::createReminder(qint64 dueAt, const QString& text) {
  const qint64 now = _clock.nowMs();
  _execute(
      "INSERT INTO reminders (sync_id, text, origin, origin_url, due_at, status, created_at, "
      "updated_at, dirty) VALUES (?, ?, NULL, NULL, ?, 'scheduled', ?, ?, 1)",
      {generateUuidV4(), normalizeReminderText(text), dueAt, now, now});
  const qint64 id = _connection().getLastInsertRowid();
  _refreshLists({id});
  return *getReminder(id);
}

std::optional<Reminder> ReminderDatabase::getReminder(qint64 id) {
  auto rows = _query(selectReminders("WHERE id = ?"), {id});
  if (rows.empty()) return std::nullopt;
  return rows.front();
}

bool ReminderDatabase::setStatus(qint64 id, ReminderStatus status) {
  return _changeOne(id, changeReminders("status = ?, next_nag_at = NULL", "WHERE id = ?"),
                    {toString(status), _clock.nowMs(), id});
}

bool ReminderDatabase::snooze(qint64 id, qint64 dueAt) {
  return _changeOne(
      id, changeReminders(kRescheduled, "WHERE id = ? AND status IN ('sent', 'scheduled', 'note')"),
      {dueAt, _clock.nowMs(), id});
}

bool ReminderDatabase::renameReminder(qint64 id, const QString& text) {
  return _changeOne(
      id, changeReminders("text = ?", "WHERE id = ? AND status IN ('scheduled', 'sent', 'note')"),
      {normalizeReminderText(text), _clock.nowMs(), id});
}

bool ReminderDatabase::restore(qint64 id, qint64 dueAt, qint64 now) {
  if (now >= dueAt) return false;
  return _changeOne(
      id, changeReminders(kRescheduled, "WHERE id = ? AND status IN ('done', 'cancelled')"),
      {dueAt, now, id});
}

bool ReminderDatabase::deletePermanently(qint64 id) {
  return _changeOne(id, "DELETE FROM reminders WHERE id = ?", {id});
}

int ReminderDatabase::clearTrash() {
  const auto ids = _selectIds("DELETE FROM reminders WHERE status = 'cancelled' RETURNING id", {});
  _refreshLists(ids);
  return int(ids.size());
}

bool ReminderDatabase::_changeOne(qint64 id, const std::string& sql,
                                  const std::vector<SqlValue>& arguments) {
  if (_execute(sql, arguments) == 0) return false;
  _refreshLists({id});
  return true;
}

// --- settings ---

AppSettings ReminderDatabase::getSettings(std::optional<AppLang> fallbackLang) {
  SQLite::Statement& statement = _prepare("SELECT key, value FROM settings", {});
  std::map<QString, QString> rows;
  while (statement.executeStep()) {
    const SQLite::Column key = statement.getColumn(0);
    const SQLite::Column value = statement.getColumn(1);
    rows.emplace(QString::fromUtf8(key.getText(), key.getBytes()),
                 QString::fromUtf8(value.getText(), value.getBytes()));
  }
  return settingsFromRows(rows, fallbackLang);
}

void ReminderDatabase::saveSettings(const AppSettings& settings) {
  const AppSettings stored = getSettings();
  const bool syncTargetChanged =
      stored.syncServerUrl.trimmed() != settings.syncServerUrl.trimmed() ||
      stored.syncKey.trimmed() != settings.syncKey.trimmed();
  _transaction([&] {
    for (const auto& [key, value] : settingsToRows(settings)) _storeSetting(key, value);
    // Another server or account knows nothing of this list: start over from cursor 0 and
    // offer every reminder that is not in the trash.
    if (syncTargetChanged) _resetSyncPosition();
  });
  // Nearly every row changed its dirty flag: reading them all is as quick as following them.
  if (syncTargetChanged) _lists.reset();
}

// --- scheduler ---

std::vector<Reminder> ReminderDatabase::takeDue(qint64 now) {
  auto taken = _transaction([&] {
    const auto ids = _selectIds(
        "SELECT id FROM reminders WHERE status = 'scheduled' AND due_at <= ? ORDER BY id ASC",
        {now});
    if (ids.empty()) return std::vector<Reminder>{};
    for (qint64 id : ids) {
      _execute(changeReminders("status = 'sent'", "WHERE id = ?"), {now, id});
    }
    return _byIds(ids);
  });
  _refreshLists(idsOf(taken));
  return taken;
}

std::vector<Reminder> ReminderDatabase::takeNags(qint64 laterAt, qint64 now,
                                                 std::optional<qint64> secondAfterDueMs) {
  auto taken = _transaction([&] {
    const auto ids = _selectIds(
        "SELECT id FROM reminders WHERE status = 'sent' AND next_nag_at IS NOT NULL "
        "AND next_nag_at <= ? ORDER BY id ASC",
        {now});
    if (ids.empty()) return std::vector<Reminder>{};
    for (qint64 id : ids) {
      // Every assignment of one UPDATE sees the old row, so the CASE reads nag_count before
      // its increment. due_at + NULL is NULL, which leaves the first repeat's successor at
      // laterAt too.
      _execute(changeReminders("nag_count = nag_count + 1, next_nag_at = CASE WHEN nag_count = 0 "
                               "THEN COALESCE(due_at + ?, ?) ELSE ? END",
                               "WHERE id = ?"),
               {secondAfterDueMs, laterAt, laterAt, now, id});
    }
    return _byIds(ids);
  });
  _refreshLists(idsOf(taken));
  return taken;
}

void ReminderDatabase::armDormantNags(qint64 at) {
  // Not a user-visible change: neither the version stamp nor the dirty flag moves.
  _refreshLists(_selectIds(
      "UPDATE reminders SET next_nag_at = ? WHERE status = 'sent' AND next_nag_at IS NULL "
      "RETURNING id",
      {at}));
}

bool ReminderDatabase::armFirstNag(qint64 id, qint64 at) {
  return _changeOne(id, changeReminders("next_nag_at = ?", "WHERE id = ? AND status = 'sent'"),
                    {at, _clock.nowMs(), id});
}

// --- import ---

ImportCounts ReminderDatabase::importReminders(const std::vector<ImportedReminder>& reminders) {
  const qint64 now = _clock.nowMs();
  std::vector<qint64> changed;
  const ImportCounts counts = _transaction([&] {
    ImportCounts applied;
    for (const ImportedReminder& item : reminders) {
      if (const auto id = _importOne(item, now, applied)) changed.push_back(*id);
    }
    return applied;
  });
  _refreshLists(changed);
  return counts;
}

std::optional<qint64> ReminderDatabase::_importOne(const ImportedReminder& item, qint64 now,
                                                   ImportCounts& counts) {
  const QString text = normalizeReminderText(item.text);
  const auto local = _query(selectReminders("WHERE sync_id = ?"), {item.syncId});
  if (local.empty()) {
    _execute(
        "INSERT INTO reminders (sync_id, text, origin, origin_url, due_at, status, created_at, "
        "updated_at, dirty) VALUES (?, ?, ?, ?, ?, ?, ?, ?, 1)",
        {item.syncId, text, item.origin, item.originUrl, item.dueAt.value_or(now),
         toString(item.status), item.createdAt.value_or(now), now});
    ++counts.created;
    return _connection().getLastInsertRowid();
  }
  const Reminder& row = local.front();
  const qint64 dueAt =
      item.dueAt && wholeSeconds(*item.dueAt) != wholeSeconds(row.dueAt) ? *item.dueAt : row.dueAt;
  const bool stillSent = item.status == ReminderStatus::scheduled &&
                         row.status == ReminderStatus::sent && dueAt == row.dueAt;
  const ReminderStatus status = stillSent ? ReminderStatus::sent : item.status;
  const bool rescheduled = status != row.status || dueAt != row.dueAt;
  if (!rescheduled && text == row.text && item.origin == row.origin &&
      item.originUrl == row.originUrl) {
    ++counts.unchanged;
    return std::nullopt;
  }
  _execute(changeReminders("text = ?, origin = ?, origin_url = ?, due_at = ?, status = ?, "
                           "next_nag_at = CASE WHEN ? THEN NULL ELSE next_nag_at END, "
                           "nag_count = CASE WHEN ? THEN 0 ELSE nag_count END",
                           "WHERE id = ?"),
           {text, item.origin, item.originUrl, dueAt, toString(status), int(rescheduled),
            int(rescheduled), now, row.id});
  ++counts.updated;
  return row.id;
}

// --- sync ---

std::vector<Reminder> ReminderDatabase::listDirtyReminders() {
  return _query(selectReminders("WHERE dirty = 1 ORDER BY updated_at ASC, id ASC LIMIT ?"),
                {kDirtyBatchLimit});
}

qint64 ReminderDatabase::getSyncCursor() {
  const auto stored = _selectText("SELECT value FROM settings WHERE key = ?",
                                  {QString::fromLatin1(kSyncCursorKey)});
  if (!stored) return 0;
  bool ok = false;
  const qint64 cursor = stored->toLongLong(&ok);
  return ok ? cursor : 0;
}

void ReminderDatabase::setSyncCursor(qint64 cursor) {
  _storeSetting(QString::fromLatin1(kSyncCursorKey), QString::number(cursor));
}

void ReminderDatabase::markRemindersSynced(const std::map<QString, qint64>& sentVersions) {
  if (sentVersions.empty()) return;
  const auto synced = _transaction([&] {
    std::vector<qint64> ids;
    // A row changed again while its upload was under way has a newer stamp and stays dirty.
    for (const auto& [syncId, version] : sentVersions) {
      const auto changed = _selectIds(
          "UPDATE reminders SET dirty = 0 WHERE sync_id = ? AND updated_at <= ? RETURNING id",
          {syncId, version});
      ids.insert(ids.end(), changed.begin(), changed.end());
    }
    return ids;
  });
  _refreshLists(synced);
}

MergeRemoteResult ReminderDatabase::mergeRemoteReminders(
    const std::vector<RemoteReminderDto>& items) {
  if (items.empty()) return {};
  const qint64 now = _clock.nowMs();
  std::vector<qint64> merged;
  MergeRemoteResult result = _transaction([&] {
    MergeRemoteResult applied;
    for (const RemoteReminderDto& item : items) {
      if (const auto id = _mergeOne(item, now, applied)) {
        ++applied.applied;
        merged.push_back(*id);
      }
    }
    return applied;
  });
  _refreshLists(merged);
  return result;
}

std::optional<qint64> ReminderDatabase::_mergeOne(const RemoteReminderDto& item, qint64 now,
                                                  MergeRemoteResult& result) {
  // Every reminder is named across devices by its sync id; an item without one could only
  // collide with the next such item, so it is not stored.
  if (item.syncId.isEmpty()) return std::nullopt;
  const auto local = _query(selectReminders("WHERE sync_id = ?"), {item.syncId});
  auto values = remoteFields(item);
  if (local.empty()) {
    // Trashed elsewhere before this device ever saw it: nothing to bring back.
    if (item.status == ReminderStatus::cancelled) return std::nullopt;
    values.insert(values.begin(), item.syncId);
    _execute(
        "INSERT INTO reminders (sync_id, text, origin, origin_url, due_at, status, next_nag_at, "
        "nag_count, created_at, updated_at, dirty) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0)",
        values);
    return _connection().getLastInsertRowid();
  }
  const Reminder& row = local.front();
  // The server's copy wins ties, even over an unsent local change.
  if (item.updatedAt < row.updatedAt) return std::nullopt;
  values.push_back(row.id);
  _execute(
      "UPDATE reminders SET text = ?, origin = ?, origin_url = ?, due_at = ?, status = ?, "
      "next_nag_at = ?, nag_count = ?, created_at = ?, updated_at = ?, dirty = 0 WHERE id = ?",
      values);
  if (dismissesNotification(item, now)) result.dismissIds.push_back(row.id);
  return row.id;
}

}  // namespace tickvale
