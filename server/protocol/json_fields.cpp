/*
 * Reads typed fields out of one JSON object and refuses wrong ones with a BadRequest. The public
 * readers look a field up through _field() or _required() and convert it with _text() or
 * _number(), so the type rules are kept in one place. _fail() builds the error texts from the
 * field's name and the problem, without the value.
 */
#include "protocol/json_fields.h"

#include <cmath>

#include "protocol/bad_request.h"

namespace tickvale::syncd {
namespace {

// 2^63 as a double: the first value past the largest int64.
constexpr double kIntegerLimit = 9'223'372'036'854'775'808.0;

}  // namespace

// Only a reference to the object is kept, so the parsed JSON must outlive this reader.
JsonFields::JsonFields(const nlohmann::json& value, std::string where)
    : _object(value), _where(std::move(where)) {
  if (!value.is_object()) {
    throw BadRequest((_where.empty() ? std::string("body") : _where) + " is not an object");
  }
}

std::string JsonFields::requiredText(const char* key) const { return _text(_required(key), key); }

std::optional<std::string> JsonFields::optionalText(const char* key) const {
  const nlohmann::json* value = _field(key);
  if (value == nullptr) return std::nullopt;
  return _text(*value, key);
}

std::int64_t JsonFields::requiredNumber(const char* key) const {
  return _number(_required(key), key);
}

std::optional<std::int64_t> JsonFields::optionalNumber(const char* key) const {
  const nlohmann::json* value = _field(key);
  if (value == nullptr) return std::nullopt;
  return _number(*value, key);
}

std::int64_t JsonFields::requiredCount(const char* key) const {
  const nlohmann::json& value = _required(key);
  // Tested before _number(), which would cut 2.5 down to 2. A value written as 3.0 is refused too,
  // since it is parsed as a float.
  if (!value.is_number_integer()) _fail(key, "is not a whole number");
  const std::int64_t count = _number(value, key);
  if (count < 0) _fail(key, "is negative");
  return count;
}

const nlohmann::json& JsonFields::requiredArray(const char* key) const {
  const nlohmann::json& value = _required(key);
  if (!value.is_array()) _fail(key, "is not a list");
  return value;
}

const nlohmann::json* JsonFields::_field(const char* key) const {
  const auto found = _object.find(key);
  // Treating null like a missing key here gives required and optional fields the same rule.
  if (found == _object.end() || found->is_null()) return nullptr;
  return &*found;
}

const nlohmann::json& JsonFields::_required(const char* key) const {
  const nlohmann::json* value = _field(key);
  // _fail() does not return, so the pointer is valid below.
  if (value == nullptr) _fail(key, "is missing");
  return *value;
}

std::string JsonFields::_name(const char* key) const {
  // With where "changes[3]" and key "text" this gives "changes[3].text"; for the body itself just
  // "text".
  return _where.empty() ? std::string(key) : _where + "." + key;
}

void JsonFields::_fail(const char* key, const char* problem) const {
  throw BadRequest(_name(key) + " " + problem);
}

std::int64_t JsonFields::_number(const nlohmann::json& value, const char* key) const {
  // Unsigned values come first because is_number_integer() is true for them as well, and reading
  // 9223372036854775808 as a signed number would wrap.
  if (value.is_number_unsigned()) {
    if (value.get<std::uint64_t>() > static_cast<std::uint64_t>(INT64_MAX)) {
      _fail(key, "is out of range");
    }
    return static_cast<std::int64_t>(value.get<std::uint64_t>());
  }
  if (value.is_number_integer()) return value.get<std::int64_t>();
  if (!value.is_number_float()) _fail(key, "is not a number");
  // Cuts toward zero: 2.9 becomes 2 and -2.9 becomes -2.
  const double whole = std::trunc(value.get<double>());
  // The lower bound is itself a valid int64, the upper one is not. Written as a negation, the test
  // also refuses NaN, and it must precede the cast, which is undefined for values out of range.
  if (!(whole >= -kIntegerLimit && whole < kIntegerLimit)) _fail(key, "is out of range");
  return static_cast<std::int64_t>(whole);
}

std::string JsonFields::_text(const nlohmann::json& value, const char* key) const {
  if (!value.is_string()) _fail(key, "is not a string");
  const auto& text = value.get_ref<const std::string&>();
  if (text.find('\0') != std::string::npos) _fail(key, "contains a NUL character");
  return text;
}

}  // namespace tickvale::syncd
