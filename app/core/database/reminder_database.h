#pragma once

#include <QString>
#include <QtGlobal>

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <SQLiteCpp/Transaction.h>

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <type_traits>
#include <vector>

#include "core/database/reminder_list.h"
#include "core/database/reminder_list_cache.h"
#include "core/database/sql_value.h"
#include "core/i18n/app_lang.h"
#include "core/ical/ical_import_result.h"
#include "core/models/app_settings.h"
#include "core/models/reminder.h"
#include "core/sync/merge_remote_result.h"
#include "core/sync/remote_reminder_dto.h"
#include "engine/clock.h"

namespace tickvale {

// The only owner of the database file: reminders, settings and the sync position. Every
// operation runs synchronously on one connection. SQL errors are thrown as SQLite::Exception
// (SQLite's message and extended code) and never caught here; a failed transaction leaves the
// file as it was. "Now" comes from the clock, read once per operation.
//
// The four lists are kept in memory once read: every change re-reads the rows it touched after
// its commit and moves them in the lists, and a commit by another connection (PRAGMA
// data_version) has them read anew. They are handed out as shared immutable lists.
class ReminderDatabase {
 public:
  // Most dirty reminders handed to one sync upload.
  static constexpr int kDirtyBatchLimit = 500;

  // Opens (creating when missing) the file at path, switches it to write-ahead journaling and
  // brings its schema up to date. Missing directories are created with mode 0700 and a new
  // file with mode 0600, since the file holds the sync key. A file that cannot be written
  // throws SQLite::Exception (SQLITE_READONLY) here rather than at the first change. The write
  // lock is taken only when the schema needs a change; while another connection holds it,
  // opening and every operation wait up to two seconds before they fail as busy.
  static std::unique_ptr<ReminderDatabase> openFile(const QString& path, const Clock& clock);

  ReminderDatabase(const ReminderDatabase&) = delete;
  ReminderDatabase& operator=(const ReminderDatabase&) = delete;

  // Closes the connection; no operation may follow.
  void close();

  // A random version-4 UUID in lowercase, from a cryptographically secure source.
  static QString generateUuidV4();

  // Reminders.
  Reminder createReminder(qint64 dueAt, const QString& text);
  ReminderList listActive() { return _list(ReminderListKind::active); }
  ReminderList listCompleted() { return _list(ReminderListKind::completed); }
  ReminderList listTrash() { return _list(ReminderListKind::trash); }
  ReminderList listNotes() { return _list(ReminderListKind::notes); }
  std::optional<Reminder> getReminder(qint64 id);
  bool setStatus(qint64 id, ReminderStatus status);
  bool snooze(qint64 id, qint64 dueAt);
  bool renameReminder(qint64 id, const QString& text);
  bool restore(qint64 id, qint64 dueAt, qint64 now);
  bool deletePermanently(qint64 id);
  int clearTrash();

  // Settings.
  AppSettings getSettings(std::optional<AppLang> fallbackLang = std::nullopt);
  void saveSettings(const AppSettings& settings);

  // Scheduler.
  std::vector<Reminder> takeDue(qint64 now);
  // Sent reminders whose repeat time has come, counted as repeated once more. The next repeat
  // falls at laterAt, except after the first, which falls secondAfterDueMs after the due time
  // when that is given.
  std::vector<Reminder> takeNags(qint64 laterAt, qint64 now,
                                 std::optional<qint64> secondAfterDueMs);
  void armDormantNags(qint64 at);
  // Plans the first repeat of a reminder just delivered, as long as it is still sent.
  bool armFirstNag(qint64 id, qint64 at);

  // Import. In one transaction, all or nothing: creates each reminder whose sync id the store
  // does not hold and updates the one that holds it, as a local change (stamped and dirty, so
  // sync sends it). A reminder that already reads the same is left untouched; a due time that
  // agrees to the second is the same (iCalendar has no milliseconds), and a scheduled import of
  // a sent reminder with the same due time leaves it sent. A change of status or due time ends
  // planned repeats, as a user's change does.
  ImportCounts importReminders(const std::vector<ImportedReminder>& reminders);

  // Sync.
  std::vector<Reminder> listDirtyReminders();
  qint64 getSyncCursor();
  void setSyncCursor(qint64 cursor);
  void markRemindersSynced(const std::map<QString, qint64>& sentVersions);
  MergeRemoteResult mergeRemoteReminders(const std::vector<RemoteReminderDto>& items);

 private:
  ReminderDatabase(std::unique_ptr<SQLite::Database> connection, const Clock& clock);

  SQLite::Database& _connection();
  // The statement for sql, prepared once per connection, reset and bound to arguments.
  SQLite::Statement& _prepare(const std::string& sql, const std::vector<SqlValue>& arguments);
  std::vector<Reminder> _query(const std::string& sql, const std::vector<SqlValue>& arguments = {});
  std::vector<ReminderListCache::Row> _rowsByIds(const std::vector<qint64>& ids);
  std::vector<Reminder> _byIds(const std::vector<qint64>& ids);
  const ReminderList& _list(ReminderListKind kind);
  qint64 _dataVersion();
  // Brings the kept lists in line with the rows with these ids, after their change committed.
  void _refreshLists(const std::vector<qint64>& ids);
  std::vector<qint64> _selectIds(const std::string& sql, const std::vector<SqlValue>& arguments);
  std::optional<QString> _selectText(const std::string& sql,
                                     const std::vector<SqlValue>& arguments);
  // The first column of every row.
  std::set<QString> _selectTexts(const std::string& sql);
  int _execute(const std::string& sql, const std::vector<SqlValue>& arguments = {});
  // Runs a change of the row with this id; whether it changed it.
  bool _changeOne(qint64 id, const std::string& sql, const std::vector<SqlValue>& arguments);
  void _storeSetting(const QString& key, const QString& value);
  void _resetSyncPosition();
  // Read-only: whether every table, column and index exists and no row or setting waits for
  // a migration step.
  bool _schemaIsCurrent();
  void _migrateSyncColumns();
  bool _holdsLegacySyncUrl();
  void _migrateLegacySyncUrl();
  // The id of the row it inserted or updated, if any.
  std::optional<qint64> _importOne(const ImportedReminder& item, qint64 now, ImportCounts& counts);
  // The id of the row it inserted or updated, if any.
  std::optional<qint64> _mergeOne(const RemoteReminderDto& item, qint64 now,
                                  MergeRemoteResult& result);

  // Runs body inside one write transaction taken at its start ("BEGIN IMMEDIATE"). An
  // exception from body rolls everything back and propagates unchanged. Does not nest.
  template <typename Body>
  std::invoke_result_t<Body&> _transaction(Body&& body) {
    SQLite::Transaction transaction(_connection(), SQLite::TransactionBehavior::IMMEDIATE);
    if constexpr (std::is_void_v<std::invoke_result_t<Body&>>) {
      body();
      transaction.commit();
    } else {
      auto result = body();
      transaction.commit();
      return result;
    }
  }

  std::unique_ptr<SQLite::Database> _db;
  // Declared after _db so the statements are finalised before the connection closes.
  std::map<std::string, std::unique_ptr<SQLite::Statement>> _statements;
  const Clock& _clock;
  // Filled by the first list read; none until then or after a change too wide to follow.
  std::optional<ReminderListCache> _lists;
  qint64 _listsDataVersion = 0;
};

}  // namespace tickvale
