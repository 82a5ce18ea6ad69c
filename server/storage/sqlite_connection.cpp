/*
 * Runs the portable SQL on SQLite, with statements prepared once and reused. run binds the
 * parameters, copies out every row and resets the statement. Writing transactions take the shared
 * mutex before SQLite's own lock and hold both to the end; reading ones skip the mutex. The base
 * class's inTransaction drives _begin, then _commit or _abandon.
 */
#include "storage/sqlite_connection.h"

#include <SQLiteCpp/Column.h>
#include <SQLiteCpp/Exception.h>

#include <sqlite3.h>

#include <cctype>

namespace tickvale::syncd {
namespace {

// A writer waits this long for the write lock before the exchange fails.
constexpr int kBusyTimeoutMs = 10'000;

// "$1" → "?1": SQLite numbers "?N" parameters exactly, while "$1" would be a name.
std::string toSqliteParameters(const std::string& sql) {
  std::string translated = sql;
  // Only the sign before the first digit changes, so "$12" becomes "?12". Comparing i + 1 keeps an
  // empty text from underflowing.
  for (std::size_t i = 0; i + 1 < translated.size(); ++i) {
    if (translated[i] == '$' && std::isdigit(static_cast<unsigned char>(translated[i + 1]))) {
      translated[i] = '?';
    }
  }
  return translated;
}

void bind(SQLite::Statement& statement, int index, const SqlValue& value) {
  if (const auto* number = std::get_if<std::int64_t>(&value)) {
    statement.bind(index, *number);
  } else if (const auto* text = std::get_if<std::string>(&value)) {
    // SQLite keeps a pointer to the text, which must therefore outlive the stepping; run's
    // parameters do.
    statement.bindNoCopy(index, *text);
  } else {
    statement.bind(index);
  }
}

SqlValue columnValue(const SQLite::Column& column) {
  if (column.isNull()) return SqlValue();
  if (column.isInteger()) return SqlValue(column.getInt64());
  return SqlValue(column.getString());
}

}  // namespace

// The file must already exist, since no create flag is given; an empty file counts as an empty
// database.
SqliteConnection::SqliteConnection(const std::filesystem::path& file,
                                   std::shared_ptr<std::mutex> writers)
    : _database(file.string(), SQLite::OPEN_READWRITE | SQLite::OPEN_NOMUTEX, kBusyTimeoutMs),
      _writers(std::move(writers)) {
  _database.exec("PRAGMA journal_mode = WAL");
  _database.exec("PRAGMA synchronous = NORMAL");
}

std::vector<SqlRow> SqliteConnection::run(const std::string& sql,
                                          const std::vector<SqlValue>& parameters) {
  SQLite::Statement& statement = _prepared(sql);
  // A statement left half-stepped by a failure would hold its read lock; reset it either way.
  const struct ResetAfterUse {
    SQLite::Statement& statement;
    ~ResetAfterUse() { statement.tryReset(); }
  } resetAfterUse{statement};
  // A reset keeps the old bindings, including pointers to texts that may be gone.
  statement.clearBindings();
  for (std::size_t i = 0; i < parameters.size(); ++i) {
    bind(statement, static_cast<int>(i + 1), parameters[i]);
  }
  std::vector<SqlRow> rows;
  while (statement.executeStep()) {
    std::vector<SqlValue> columns;
    columns.reserve(statement.getColumnCount());
    for (int c = 0; c < statement.getColumnCount(); ++c) {
      columns.push_back(columnValue(statement.getColumn(c)));
    }
    rows.emplace_back(std::move(columns));
  }
  return rows;
}

void SqliteConnection::_begin(TransactionKind kind) {
  std::unique_lock writing(*_writers, std::defer_lock);
  if (kind != TransactionKind::read) writing.lock();
  // IMMEDIATE takes the write lock up front. A plain BEGIN that read first and wrote later could
  // fail as busy without waiting.
  run(kind == TransactionKind::read ? "BEGIN" : "BEGIN IMMEDIATE");
  // Stored only after BEGIN succeeded: if it throws, _abandon is not called, and the local lock
  // frees the mutex.
  _writing = std::move(writing);
}

void SqliteConnection::_commit() {
  run("COMMIT");
  // When COMMIT throws, the mutex stays held until _abandon has rolled back.
  _writing = {};
}

void SqliteConnection::_abandon() {
  try {
    // Some failures, such as a full disk, make SQLite roll back by itself, and a second ROLLBACK
    // would then be an error.
    if (!sqlite3_get_autocommit(_database.getHandle())) run("ROLLBACK");
  } catch (const SQLite::Exception&) {
    _usable = false;
  }
  _writing = {};
}

SQLite::Statement& SqliteConnection::_prepared(const std::string& sql) {
  const auto found = _statements.find(sql);
  if (found != _statements.end()) return *found->second;
  auto statement = std::make_unique<SQLite::Statement>(_database, toSqliteParameters(sql));
  return *_statements.emplace(sql, std::move(statement)).first->second;
}

}  // namespace tickvale::syncd
