#pragma once

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>

#include <filesystem>
#include <map>
#include <memory>

#include "storage/sql_connection.h"

namespace tickvale::syncd {

// A connection to the server's SQLite file, in write-ahead journal mode. Writers queue on the
// file's write lock. A commit survives the server process being killed; the journal reaches the
// disk at checkpoints, so a power cut may take back the last moments of commits.
class SqliteConnection : public SqlConnection {
 public:
  explicit SqliteConnection(const std::filesystem::path& file);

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
  bool _usable = true;
};

}  // namespace tickvale::syncd
