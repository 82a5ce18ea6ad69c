/*
 * Stores optional values as a variant and binds it to an SQLite parameter by the type it holds.
 */
#include "core/database/sql_value.h"

#include <cstdint>

namespace tickvale {

// An empty optional leaves _value at its first alternative, nullptr, which bindTo turns into NULL.
SqlValue::SqlValue(std::optional<qint64> value) {
  if (value) _value = *value;
}

SqlValue::SqlValue(std::optional<QString> text) {
  if (text) _value = std::move(*text);
}

void SqlValue::bindTo(SQLite::Statement& statement, int index) const {
  if (const auto* number = std::get_if<qint64>(&_value)) {
    // The cast selects the 64-bit overload even where qint64 and std::int64_t are distinct types.
    statement.bind(index, static_cast<std::int64_t>(*number));
  } else if (const auto* text = std::get_if<QString>(&_value)) {
    statement.bind(index, text->toStdString());
  } else {
    statement.bind(index);
  }
}

void bindAll(SQLite::Statement& statement, const std::vector<SqlValue>& values) {
  int index = 1;
  for (const SqlValue& value : values) value.bindTo(statement, index++);
}

}  // namespace tickvale
