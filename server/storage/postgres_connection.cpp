/*
 * Runs the portable SQL on PostgreSQL through libpqxx. Each distinct SQL text is prepared on first
 * use, parameters travel as texts, and result columns are converted back by their type id. A
 * statement joins the transaction that _begin opened when there is one and otherwise stands alone.
 * The base class's inTransaction drives _begin, then _commit or _abandon.
 */
#include "storage/postgres_connection.h"

#include <pqxx/except>
#include <pqxx/nontransaction>
#include <pqxx/prepared_statement>
#include <pqxx/result>

namespace tickvale::syncd {
namespace {

// Type ids of PostgreSQL's integer types (pg_type.dat); they never change.
constexpr pqxx::oid kInt2 = 21;
constexpr pqxx::oid kInt4 = 23;
constexpr pqxx::oid kInt8 = 20;

// Any constant shared by every server process: schema changes wait for each other on it.
constexpr std::int64_t kSchemaLockId = 0x74696b76616c65;

SqlValue fieldValue(const pqxx::field& field, pqxx::oid type) {
  if (field.is_null()) return SqlValue();
  // The three integer widths share one C++ type, so callers need not know a column's width; every
  // other type arrives as its text form.
  if (type == kInt8 || type == kInt4 || type == kInt2) return SqlValue(field.as<std::int64_t>());
  return SqlValue(std::string(field.c_str(), field.size()));
}

std::vector<SqlRow> toRows(const pqxx::result& result) {
  std::vector<SqlRow> rows;
  rows.reserve(result.size());
  for (const pqxx::row& row : result) {
    std::vector<SqlValue> columns;
    columns.reserve(row.size());
    for (pqxx::row::size_type c = 0; c < row.size(); ++c) {
      columns.push_back(fieldValue(row[c], result.column_type(c)));
    }
    rows.emplace_back(std::move(columns));
  }
  return rows;
}

// libpq takes parameters as texts; a null pointer is SQL NULL.
struct TextParameters {
  explicit TextParameters(const std::vector<SqlValue>& parameters) {
    texts.reserve(parameters.size());
    for (const SqlValue& value : parameters) {
      if (const auto* number = std::get_if<std::int64_t>(&value)) {
        texts.push_back(std::to_string(*number));
      } else if (const auto* text = std::get_if<std::string>(&value)) {
        texts.push_back(*text);
      } else {
        // The empty text is only a placeholder that keeps texts and parameters at the same
        // indexes.
        texts.emplace_back();
      }
    }
    // Pointers are taken in a second pass, once texts is complete, because a string that moved
    // could leave its pointer dangling. For the same reason this object must stay in place until
    // the statement has run.
    for (std::size_t i = 0; i < parameters.size(); ++i) {
      pointers.push_back(std::holds_alternative<std::monostate>(parameters[i]) ? nullptr
                                                                               : texts[i].c_str());
    }
  }

  std::vector<std::string> texts;
  std::vector<const char*> pointers;
};

}  // namespace

PostgresConnection::PostgresConnection(const std::string& url) : _connection(url) {
  // Notices such as "relation already exists, skipping" are not worth a line on stderr.
  run("SET client_min_messages = warning");
}

PostgresConnection::~PostgresConnection() = default;

std::vector<SqlRow> PostgresConnection::run(const std::string& sql,
                                            const std::vector<SqlValue>& parameters) {
  const std::string& name = _preparedName(sql);
  const TextParameters texts(parameters);
  const auto dynamic = pqxx::prepare::make_dynamic_params(texts.pointers);
  if (_transaction) return toRows(_transaction->exec_prepared(name, dynamic));
  // A connection allows one transaction object at a time, so this one is made only when none is
  // open. It commits each statement by itself.
  pqxx::nontransaction single(_connection);
  return toRows(single.exec_prepared(name, dynamic));
}

void PostgresConnection::_begin(TransactionKind kind) {
  _transaction = std::make_unique<pqxx::work>(_connection);
  // Runs inside the transaction just opened, so PostgreSQL releases the lock by itself at commit
  // or rollback.
  if (kind == TransactionKind::schema) run("SELECT pg_advisory_xact_lock($1)", {kSchemaLockId});
}

void PostgresConnection::_commit() {
  // Moved out first, so that _transaction is empty even when commit throws and later statements do
  // not join a finished transaction.
  const std::unique_ptr<pqxx::work> transaction = std::move(_transaction);
  transaction->commit();
}

void PostgresConnection::_abandon() {
  // Destroying an uncommitted transaction rolls it back.
  _transaction.reset();
}

const std::string& PostgresConnection::_preparedName(const std::string& sql) {
  const auto found = _statementNames.find(sql);
  if (found != _statementNames.end()) return found->second;
  // The first text becomes tickvale_0, the next tickvale_1. The map grows only after prepare
  // succeeds, so a failed text leaves no entry behind and its number is used again.
  std::string name = "tickvale_" + std::to_string(_statementNames.size());
  _connection.prepare(name, sql);
  return _statementNames.emplace(sql, std::move(name)).first->second;
}

}  // namespace tickvale::syncd
