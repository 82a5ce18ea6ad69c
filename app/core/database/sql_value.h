#pragma once

#include <QString>
#include <QtGlobal>

#include <SQLiteCpp/Statement.h>

#include <cstddef>
#include <optional>
#include <variant>
#include <vector>

namespace tickvale {

// One bound statement parameter: NULL, a 64-bit integer or a text. Values only ever reach SQL
// through binding, never through the statement text.
class SqlValue {
 public:
  SqlValue(std::nullptr_t) {}
  SqlValue(int value) : _value(qint64{value}) {}
  SqlValue(qint64 value) : _value(value) {}
  SqlValue(QString text) : _value(std::move(text)) {}
  SqlValue(std::optional<qint64> value);
  SqlValue(std::optional<QString> text);

  void bindTo(SQLite::Statement& statement, int index) const;

 private:
  std::variant<std::nullptr_t, qint64, QString> _value;
};

// Binds values to the statement's parameters 1..n, in order.
void bindAll(SQLite::Statement& statement, const std::vector<SqlValue>& values);

}  // namespace tickvale
