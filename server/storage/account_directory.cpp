/*
 * Keeps accounts in SQL under the hash of their key; the key itself is not passed to these
 * statements. _find and _insert open no transaction themselves: link and unlink wrap them in a
 * write transaction, while isLinked needs only the single query.
 */
#include "storage/account_directory.h"

#include <chrono>

namespace tickvale::syncd {
namespace {

std::int64_t nowMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

}  // namespace

AccountDirectory::AccountDirectory(SqlConnection& connection) : _connection(connection) {}

bool AccountDirectory::link(const AccountKey& key) {
  return _connection.inTransaction(TransactionKind::write, [&] { return _insert(key); });
}

bool AccountDirectory::unlink(const AccountKey& key) {
  return _connection.inTransaction(TransactionKind::write, [&] {
    // The id is looked up inside the transaction that deletes by it, and a key without an account
    // returns false before any delete runs.
    const std::optional<std::int64_t> id = _find(key);
    if (!id) return false;
    _connection.run("DELETE FROM reminders WHERE account_id = $1", {*id});
    _connection.run("DELETE FROM accounts WHERE id = $1", {*id});
    return true;
  });
}

bool AccountDirectory::isLinked(const AccountKey& key) { return _find(key).has_value(); }

AccountCounts AccountDirectory::counts() {
  return _connection.inTransaction(TransactionKind::read, [&] {
    // COUNT gives one row even for an empty table, so at(0) has a row to read.
    return AccountCounts{
        .accounts = _connection.run("SELECT COUNT(*) FROM accounts").at(0).integer(0),
        .reminders = _connection.run("SELECT COUNT(*) FROM reminders").at(0).integer(0)};
  });
}

std::optional<std::int64_t> AccountDirectory::_find(const AccountKey& key) {
  const std::vector<SqlRow> rows =
      _connection.run("SELECT id FROM accounts WHERE key_hash = $1", {key.hash()});
  if (rows.empty()) return std::nullopt;
  return rows.front().integer(0);
}

// RETURNING gives a row only for a new account, so an empty result means the key was already there
// and yields false.
bool AccountDirectory::_insert(const AccountKey& key) {
  // Two exchanges may open the same new account at once; the second one's insert does nothing.
  return !_connection
              .run(
                  "INSERT INTO accounts (key_hash, last_seq, created_at) VALUES ($1, 0, $2)"
                  " ON CONFLICT (key_hash) DO NOTHING RETURNING id",
                  {key.hash(), nowMs()})
              .empty();
}

}  // namespace tickvale::syncd
