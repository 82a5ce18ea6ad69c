#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "storage/sql_row.h"

namespace tickvale::syncd {

enum class TransactionKind {
  // Reads one consistent state.
  read,
  // Will write: taken so that writers wait for each other instead of failing.
  write,
  // Changes the schema: one process at a time, however many share the database.
  schema,
};

// One connection to the server's database. Statements are written once for every database:
// parameters as $1, $2 …, standard SQL with INSERT … ON CONFLICT and RETURNING. A connection is
// used by one thread at a time.
class SqlConnection {
 public:
  virtual ~SqlConnection() = default;

  virtual std::vector<SqlRow> run(const std::string& sql,
                                  const std::vector<SqlValue>& parameters = {}) = 0;
  // The column type of an integer primary key that the database numbers itself.
  virtual std::string_view identityColumn() const = 0;
  // False once the connection failed in a way that leaves its state unknown.
  virtual bool isUsable() const = 0;

  // Runs work in one transaction of the given kind and returns its result: committed when work
  // returns, rolled back when it throws.
  template <typename Work>
  auto inTransaction(TransactionKind kind, Work&& work) {
    _begin(kind);
    try {
      auto result = work();
      _commit();
      return result;
    } catch (...) {
      _abandon();
      throw;
    }
  }

 protected:
  virtual void _begin(TransactionKind kind) = 0;
  virtual void _commit() = 0;
  // Rolls back after a failure; a connection that cannot roll back is no longer usable.
  virtual void _abandon() = 0;
};

}  // namespace tickvale::syncd
