#include "storage/schema.h"

#include <string>
#include <vector>

namespace tickvale::syncd {
namespace {

using Migration = std::vector<std::string>;

// Append only: a released migration never changes, a new one gets the next number.
std::vector<Migration> migrations(std::string_view identityColumn) {
  return {
      // 1: accounts named by the hash of their key, and their reminders. last_seq is the
      // account's sequence: every accepted change takes the next number as the row's seq.
      {
          "CREATE TABLE accounts (id " + std::string(identityColumn) +
              ", key_hash TEXT NOT NULL UNIQUE, last_seq BIGINT NOT NULL DEFAULT 0,"
              " created_at BIGINT NOT NULL)",
          "CREATE TABLE reminders (account_id BIGINT NOT NULL, sync_id TEXT NOT NULL,"
          " seq BIGINT NOT NULL, text TEXT NOT NULL, origin TEXT, origin_url TEXT,"
          " due_at BIGINT NOT NULL, status TEXT NOT NULL, next_nag_at BIGINT,"
          " nag_count BIGINT NOT NULL, created_at BIGINT NOT NULL, updated_at BIGINT NOT NULL,"
          " PRIMARY KEY (account_id, sync_id))",
          "CREATE UNIQUE INDEX reminders_by_seq ON reminders (account_id, seq)",
      },
  };
}

}  // namespace

void migrateSchema(SqlConnection& connection) {
  connection.inTransaction(TransactionKind::schema, [&connection] {
    connection.run("CREATE TABLE IF NOT EXISTS schema_version (version BIGINT NOT NULL)");
    const std::vector<SqlRow> rows =
        connection.run("SELECT COALESCE(MAX(version), 0) FROM schema_version");
    const std::int64_t current = rows.at(0).integer(0);
    const std::vector<Migration> all = migrations(connection.identityColumn());
    for (std::int64_t version = current + 1; version <= std::ssize(all); ++version) {
      for (const std::string& statement : all[version - 1]) connection.run(statement);
      connection.run("INSERT INTO schema_version (version) VALUES ($1)", {version});
    }
    return true;
  });
}

}  // namespace tickvale::syncd
