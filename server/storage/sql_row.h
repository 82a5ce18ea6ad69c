#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace tickvale::syncd {

// A statement parameter or a result column: NULL, an integer or a text.
using SqlValue = std::variant<std::monostate, std::int64_t, std::string>;

template <typename T>
SqlValue sqlValueOf(const std::optional<T>& value) {
  return value ? SqlValue(*value) : SqlValue();
}

// One result row. The typed readers throw std::logic_error when a column is not of the type the
// query promised, which is a fault of the query, not of the data.
class SqlRow {
 public:
  explicit SqlRow(std::vector<SqlValue> columns) : _columns(std::move(columns)) {}

  std::int64_t integer(std::size_t column) const;
  std::optional<std::int64_t> optionalInteger(std::size_t column) const;
  const std::string& text(std::size_t column) const;
  std::optional<std::string> optionalText(std::size_t column) const;

 private:
  const SqlValue& _at(std::size_t column) const;

  std::vector<SqlValue> _columns;
};

}  // namespace tickvale::syncd
