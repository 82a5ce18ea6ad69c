#include "core/database/reminder_database.h"

#include <QFile>
#include <QFileInfo>

#include <SQLiteCpp/Column.h>
#include <SQLiteCpp/Statement.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <span>
#include <tuple>

#include "core/database/private_files.h"
#include "core/database/reminder_row_reader.h"
#include "core/database/secure_random.h"
#include "core/database/settings_rows.h"

namespace tickvale {
namespace {

constexpr const char* kSchemaScript = R"sql(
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
CREATE INDEX IF NOT EXISTS idx_reminders_status_due ON reminders(status, due_at);
CREATE INDEX IF NOT EXISTS idx_reminders_status_nag ON reminders(status, next_nag_at);
CREATE TABLE IF NOT EXISTS settings (
  key TEXT PRIMARY KEY,
  value TEXT NOT NULL
);
)sql";

constexpr const char* kSyncCursorKey = "sync_cursor";

// Keeps every IN list well below SQLite's bound-parameter limit.
constexpr std::size_t kIdsPerStatement = 500;

// Reads every row, then resets the statement so it holds no read snapshot while cached.
std::vector<Reminder> readReminders(SQLite::Statement& statement) {
  const ReminderRowReader reader(statement);
  std::vector<Reminder> reminders;
  while (statement.executeStep()) reminders.push_back(reader.fromRow(statement));
  statement.reset();
  return reminders;
}

// Two hyphens are how people type a dash; stored texts carry the real one.
QString normalizeReminderText(QString text) {
  return text.replace(QLatin1String("--"), QString(QChar(0x2014)));
}

QString placeholders(std::size_t count) {
  QStringList marks;
  marks.fill(QStringLiteral("?"), static_cast<qsizetype>(count));
  return marks.join(QStringLiteral(", "));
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
  auto connection = std::make_unique<SQLite::Database>(
      QFile::encodeName(path).toStdString(),
      SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE | SQLite::OPEN_NOMUTEX);
  connection->exec("PRAGMA journal_mode = WAL;");
  // 16 MB of page cache instead of SQLite's 2 MB: a year of reminders stays in memory, so
  // lists and the dirty scan do not go back to the file for every row.
  connection->exec("PRAGMA cache_size = -16000;");
  return std::unique_ptr<ReminderDatabase>(new ReminderDatabase(std::move(connection), clock));
}

ReminderDatabase::ReminderDatabase(std::unique_ptr<SQLite::Database> connection, const Clock& clock)
    : _db(std::move(connection)), _clock(clock) {
  _db->exec(kSchemaScript);
  _migrateSyncColumns();
  _migrateLegacySyncUrl();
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
  bytes[6] = (bytes[6] & std::byte{0x0F}) | std::byte{0x40};
  bytes[8] = (bytes[8] & std::byte{0x3F}) | std::byte{0x80};
  const QByteArray hex =
      QByteArray(reinterpret_cast<const char*>(bytes.data()), bytes.size()).toHex();
  return QString::fromLatin1(hex.mid(0, 8) + '-' + hex.mid(8, 4) + '-' + hex.mid(12, 4) + '-' +
                             hex.mid(16, 4) + '-' + hex.mid(20, 12));
}

// --- statement helpers ---

SQLite::Statement& ReminderDatabase::_prepare(const char* sql,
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

std::vector<Reminder> ReminderDatabase::_query(const char* sql,
                                               const std::vector<SqlValue>& arguments) {
  return readReminders(_prepare(sql, arguments));
}

std::vector<Reminder> ReminderDatabase::_byIds(const std::vector<qint64>& ids) {
  std::vector<Reminder> reminders;
  for (std::size_t start = 0; start < ids.size(); start += kIdsPerStatement) {
    const auto chunk =
        std::span(ids).subspan(start, std::min(kIdsPerStatement, ids.size() - start));
    // Not cached: the statement's text changes with the number of ids.
    SQLite::Statement statement(
        _connection(), QStringLiteral("SELECT * FROM reminders WHERE id IN (%1) ORDER BY id ASC")
                           .arg(placeholders(chunk.size()))
                           .toStdString());
    bindAll(statement, std::vector<SqlValue>(chunk.begin(), chunk.end()));
    const auto rows = readReminders(statement);
    reminders.insert(reminders.end(), rows.begin(), rows.end());
  }
  // Chunks cover ascending id ranges only when ids are sorted.
  std::sort(reminders.begin(), reminders.end(),
            [](const Reminder& a, const Reminder& b) { return a.id < b.id; });
  return reminders;
}

std::vector<qint64> ReminderDatabase::_selectIds(const char* sql,
                                                 const std::vector<SqlValue>& arguments) {
  SQLite::Statement& statement = _prepare(sql, arguments);
  std::vector<qint64> ids;
  while (statement.executeStep()) ids.push_back(statement.getColumn(0).getInt64());
  return ids;
}

std::optional<QString> ReminderDatabase::_selectText(const char* sql,
                                                     const std::vector<SqlValue>& arguments) {
  SQLite::Statement& statement = _prepare(sql, arguments);
  if (!statement.executeStep()) return std::nullopt;
  const SQLite::Column column = statement.getColumn(0);
  const QString text = QString::fromUtf8(column.getText(), column.getBytes());
  statement.reset();
  return text;
}

int ReminderDatabase::_execute(const char* sql, const std::vector<SqlValue>& arguments) {
  return _prepare(sql, arguments).exec();
}

// --- migrations ---

void ReminderDatabase::_migrateSyncColumns() {
  SQLite::Statement tableInfo(_connection(), "PRAGMA table_info(reminders)");
  QStringList columns;
  while (tableInfo.executeStep()) columns << QString::fromUtf8(tableInfo.getColumn(1).getText());

  // One transaction: a large pre-sync file is rewritten with one commit instead of one per row,
  // and an interrupted migration leaves the old file for the next opening to retry.
  _transaction([&] {
    if (!columns.contains(QLatin1String("sync_id"))) {
      _execute("ALTER TABLE reminders ADD COLUMN sync_id TEXT");
    }
    if (!columns.contains(QLatin1String("updated_at"))) {
      _execute("ALTER TABLE reminders ADD COLUMN updated_at INTEGER NOT NULL DEFAULT 0");
    }
    if (!columns.contains(QLatin1String("dirty"))) {
      _execute("ALTER TABLE reminders ADD COLUMN dirty INTEGER NOT NULL DEFAULT 1");
    }
    const auto unversioned =
        _query("SELECT * FROM reminders WHERE sync_id IS NULL OR sync_id = '' OR updated_at = 0");
    for (const Reminder& row : unversioned) {
      const QString freshId = generateUuidV4();
      _execute("UPDATE reminders SET sync_id = ?, updated_at = ?, dirty = 1 WHERE id = ?",
               {row.syncId.isEmpty() ? freshId : row.syncId, row.updatedAt, row.id});
    }
    _execute("CREATE UNIQUE INDEX IF NOT EXISTS idx_reminders_sync_id ON reminders(sync_id)");
    _execute("CREATE INDEX IF NOT EXISTS idx_reminders_dirty ON reminders(dirty)");
  });
}

void ReminderDatabase::_migrateLegacySyncUrl() {
  const auto stored = _selectText("SELECT value FROM settings WHERE key = 'sync_server_url'", {});
  if (!stored) return;
  const QString url = stored->trimmed();
  if (url != kLegacyLoopbackSyncUrl && url != kLegacyLocalhostSyncUrl) return;
  // Together, so the new server is never asked from the old server's cursor.
  _transaction([&] {
    _storeSetting(QStringLiteral("sync_server_url"), kDefaultSyncServerUrl);
    _resetSyncPosition();
  });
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
  return *getReminder(_connection().getLastInsertRowid());
}

std::vector<Reminder> ReminderDatabase::listActive() {
  // Sorted here rather than by ORDER BY: SQLite would carry every whole row through its
  // sorter, which costs about as much again as reading the rows.
  auto reminders = _query("SELECT * FROM reminders WHERE status IN ('scheduled', 'sent')");
  std::sort(reminders.begin(), reminders.end(), [](const Reminder& a, const Reminder& b) {
    return std::tie(a.dueAt, a.id) < std::tie(b.dueAt, b.id);
  });
  return reminders;
}

std::vector<Reminder> ReminderDatabase::listCompleted() {
  return _query("SELECT * FROM reminders WHERE status = 'done' ORDER BY due_at DESC, id DESC");
}

std::vector<Reminder> ReminderDatabase::listTrash() {
  return _query(
      "SELECT * FROM reminders WHERE status = 'cancelled' ORDER BY updated_at DESC, id DESC");
}

std::vector<Reminder> ReminderDatabase::listNotes() {
  return _query("SELECT * FROM reminders WHERE status = 'note' ORDER BY updated_at ASC, id ASC");
}

std::optional<Reminder> ReminderDatabase::getReminder(qint64 id) {
  auto rows = _query("SELECT * FROM reminders WHERE id = ?", {id});
  if (rows.empty()) return std::nullopt;
  return rows.front();
}

bool ReminderDatabase::setStatus(qint64 id, ReminderStatus status) {
  return _execute(
             "UPDATE reminders SET status = ?, next_nag_at = NULL, "
             "updated_at = MAX(updated_at + 1, ?), dirty = 1 WHERE id = ?",
             {toString(status), _clock.nowMs(), id}) > 0;
}

bool ReminderDatabase::snooze(qint64 id, qint64 dueAt) {
  return _execute(
             "UPDATE reminders SET status = 'scheduled', due_at = ?, next_nag_at = NULL, "
             "nag_count = 0, updated_at = MAX(updated_at + 1, ?), dirty = 1 "
             "WHERE id = ? AND status IN ('sent', 'scheduled', 'note')",
             {dueAt, _clock.nowMs(), id}) > 0;
}

bool ReminderDatabase::renameReminder(qint64 id, const QString& text) {
  return _execute(
             "UPDATE reminders SET text = ?, updated_at = MAX(updated_at + 1, ?), dirty = 1 "
             "WHERE id = ? AND status IN ('scheduled', 'sent', 'note')",
             {normalizeReminderText(text), _clock.nowMs(), id}) > 0;
}

bool ReminderDatabase::restore(qint64 id, qint64 dueAt, qint64 now) {
  if (now >= dueAt) return false;
  return _execute(
             "UPDATE reminders SET status = 'scheduled', due_at = ?, next_nag_at = NULL, "
             "nag_count = 0, updated_at = MAX(updated_at + 1, ?), dirty = 1 "
             "WHERE id = ? AND status IN ('done', 'cancelled')",
             {dueAt, now, id}) > 0;
}

bool ReminderDatabase::deletePermanently(qint64 id) {
  return _execute("DELETE FROM reminders WHERE id = ?", {id}) > 0;
}

int ReminderDatabase::clearTrash() {
  return _execute("DELETE FROM reminders WHERE status = 'cancelled'");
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
}

// --- scheduler ---

std::vector<Reminder> ReminderDatabase::takeDue(qint64 now) {
  return _transaction([&] {
    const auto ids = _selectIds(
        "SELECT id FROM reminders WHERE status = 'scheduled' AND due_at <= ? ORDER BY id ASC",
        {now});
    if (ids.empty()) return std::vector<Reminder>{};
    for (qint64 id : ids) {
      _execute(
          "UPDATE reminders SET status = 'sent', updated_at = MAX(updated_at + 1, ?), dirty = 1 "
          "WHERE id = ?",
          {now, id});
    }
    return _byIds(ids);
  });
}

std::vector<Reminder> ReminderDatabase::takeNags(qint64 laterAt, qint64 now) {
  return _transaction([&] {
    const auto ids = _selectIds(
        "SELECT id FROM reminders WHERE status = 'sent' AND next_nag_at IS NOT NULL "
        "AND next_nag_at <= ? ORDER BY id ASC",
        {now});
    if (ids.empty()) return std::vector<Reminder>{};
    for (qint64 id : ids) {
      // Every assignment of one UPDATE sees the old row, so the CASE reads nag_count before
      // its increment.
      _execute(
          "UPDATE reminders SET nag_count = nag_count + 1, "
          "next_nag_at = CASE WHEN nag_count = 0 THEN due_at + ? ELSE ? END, "
          "updated_at = MAX(updated_at + 1, ?), dirty = 1 WHERE id = ?",
          {kSecondNagAfterDueMs, laterAt, now, id});
    }
    return _byIds(ids);
  });
}

void ReminderDatabase::armDormantNags(qint64 at) {
  // Not a user-visible change: neither the version stamp nor the dirty flag moves.
  _execute("UPDATE reminders SET next_nag_at = ? WHERE status = 'sent' AND next_nag_at IS NULL",
           {at});
}

bool ReminderDatabase::armFirstNag(qint64 id, qint64 at) {
  return _execute(
             "UPDATE reminders SET next_nag_at = ?, updated_at = MAX(updated_at + 1, ?), "
             "dirty = 1 WHERE id = ? AND status = 'sent'",
             {at, _clock.nowMs(), id}) > 0;
}

// --- sync ---

std::vector<Reminder> ReminderDatabase::listDirtyReminders() {
  return _query("SELECT * FROM reminders WHERE dirty = 1 ORDER BY updated_at ASC, id ASC LIMIT ?",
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
  _transaction([&] {
    // A row changed again while its upload was under way has a newer stamp and stays dirty.
    for (const auto& [syncId, version] : sentVersions) {
      _execute("UPDATE reminders SET dirty = 0 WHERE sync_id = ? AND updated_at <= ?",
               {syncId, version});
    }
  });
}

MergeRemoteResult ReminderDatabase::mergeRemoteReminders(
    const std::vector<RemoteReminderDto>& items) {
  if (items.empty()) return {};
  const qint64 now = _clock.nowMs();
  return _transaction([&] {
    MergeRemoteResult result;
    for (const RemoteReminderDto& item : items) {
      if (_mergeOne(item, now, result)) ++result.applied;
    }
    return result;
  });
}

bool ReminderDatabase::_mergeOne(const RemoteReminderDto& item, qint64 now,
                                 MergeRemoteResult& result) {
  // Every reminder is named across devices by its sync id; an item without one could only
  // collide with the next such item, so it is not stored.
  if (item.syncId.isEmpty()) return false;
  const auto local = _query("SELECT * FROM reminders WHERE sync_id = ?", {item.syncId});
  auto values = remoteFields(item);
  if (local.empty()) {
    // Trashed elsewhere before this device ever saw it: nothing to bring back.
    if (item.status == ReminderStatus::cancelled) return false;
    values.insert(values.begin(), item.syncId);
    _execute(
        "INSERT INTO reminders (sync_id, text, origin, origin_url, due_at, status, next_nag_at, "
        "nag_count, created_at, updated_at, dirty) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0)",
        values);
    return true;
  }
  const Reminder& row = local.front();
  // The server's copy wins ties, even over an unsent local change.
  if (item.updatedAt < row.updatedAt) return false;
  values.push_back(row.id);
  _execute(
      "UPDATE reminders SET text = ?, origin = ?, origin_url = ?, due_at = ?, status = ?, "
      "next_nag_at = ?, nag_count = ?, created_at = ?, updated_at = ?, dirty = 0 WHERE id = ?",
      values);
  if (dismissesNotification(item, now)) result.dismissIds.push_back(row.id);
  return true;
}

}  // namespace tickvale
