/*
 * Gives typed access to one row's values by zero-based column number. The readers pass through _at
 * for the range check and through expect for the type check. The optional readers turn NULL into
 * an empty optional first, while integer and text treat NULL as a wrong type.
 */
#include "storage/sql_row.h"

#include <stdexcept>

namespace tickvale::syncd {
namespace {

template <typename T>
const T& expect(const SqlValue& value, std::size_t column) {
  const T* typed = std::get_if<T>(&value);
  if (typed == nullptr) {
    throw std::logic_error("column " + std::to_string(column) + " has an unexpected type");
  }
  return *typed;
}

}  // namespace

std::int64_t SqlRow::integer(std::size_t column) const {
  return expect<std::int64_t>(_at(column), column);
}

std::optional<std::int64_t> SqlRow::optionalInteger(std::size_t column) const {
  if (std::holds_alternative<std::monostate>(_at(column))) return std::nullopt;
  return integer(column);
}

// The reference points into the row, so it is valid only while the row lives.
const std::string& SqlRow::text(std::size_t column) const {
  return expect<std::string>(_at(column), column);
}

std::optional<std::string> SqlRow::optionalText(std::size_t column) const {
  if (std::holds_alternative<std::monostate>(_at(column))) return std::nullopt;
  return text(column);
}

const SqlValue& SqlRow::_at(std::size_t column) const {
  if (column >= _columns.size()) {
    throw std::logic_error("column " + std::to_string(column) + " is not in the result");
  }
  return _columns[column];
}

}  // namespace tickvale::syncd
