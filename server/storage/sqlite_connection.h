#pragma once

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>

#include <filesystem>
#include <map>
#include <memory>
#include <mutex>

#include "storage/sql_connection.h"

namespace tickvale::syncd {

// A connection to the server's SQLite file, in write-ahead journal mode. Writers of this process
// queue on a mutex shared by its connections: SQLite's own busy handler would poll the file's
// lock with sleeps of up to 100 ms. A commit survives the server process being killed; the journal
// reaches the disk at checkpoints, so a power cut may take back the last moments of commits.
class SqliteConnection : public SqlConnection {
 public:
  SqliteConnection(const std::filesystem::path& file, std::shared_ptr<std::mutex> writers);

  std::vector<SqlRow> run(const std::string& sql,
                          const std::vector<SqlValue>& parameters = {}) override;
  std::string_view identityColumn() const override { return "INTEGER PRIMARY KEY"; }
  bool isUsable() const override { return _usable; }

 protected:
  void _begin(TransactionKind kind) override;
  void _commit() override;
  void _abandon() override;

 private:
  SQLite::Statement& _prepared(const std::string& sql);

  SQLite::Database _database;
  // Prepared once per connection, keyed by the portable text.
  std::map<std::string, std::unique_ptr<SQLite::Statement>, std::less<>> _statements;
  std::shared_ptr<std::mutex> _writers;
  // Held from the start of a writing transaction to its end.
  std::unique_lock<std::mutex> _writing;
  bool _usable = true;
};

}  // namespace tickvale::syncd
