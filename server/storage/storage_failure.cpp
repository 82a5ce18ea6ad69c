/*
 * Chooses the log wording by the exception's actual type: PostgreSQL statement errors, lost
 * PostgreSQL connections and SQLite errors each get their own form, and anything else gives its
 * what().
 */
#include "storage/storage_failure.h"

#include <SQLiteCpp/Exception.h>

#include <pqxx/except>

namespace tickvale::syncd {

std::string describeStorageFailure(const std::exception& failure) {
  if (const auto* sql = dynamic_cast<const pqxx::sql_error*>(&failure)) {
    return "PostgreSQL error " + sql->sqlstate();
  }
  if (dynamic_cast<const pqxx::broken_connection*>(&failure) != nullptr) {
    // libpq's own words: the server and what went wrong, never a password.
    return std::string("PostgreSQL connection failed: ") + failure.what();
  }
  if (const auto* sqlite = dynamic_cast<const SQLite::Exception*>(&failure)) {
    // getErrorStr is SQLite's fixed wording for the code, not the message of the failed statement.
    return "SQLite error " + std::to_string(sqlite->getExtendedErrorCode()) + ": " +
           sqlite->getErrorStr();
  }
  return failure.what();
}

}  // namespace tickvale::syncd
