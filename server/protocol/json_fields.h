#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <string>

namespace tickvale::syncd {

// One JSON object of a request, read field by field under the wire's type rules. A null field
// counts as absent. Every reader throws BadRequest naming the field. Numbers lose their fraction;
// one outside the 64-bit range is refused rather than wrapped. Texts may not hold NUL characters,
// which not every database can store.
class JsonFields {
 public:
  // where names the object in error texts, for example "changes[3]"; empty for the body itself.
  JsonFields(const nlohmann::json& value, std::string where);

  std::string requiredText(const char* key) const;
  std::optional<std::string> optionalText(const char* key) const;
  std::int64_t requiredNumber(const char* key) const;
  std::optional<std::int64_t> optionalNumber(const char* key) const;
  // A whole number, not negative, with no fraction.
  std::int64_t requiredCount(const char* key) const;
  const nlohmann::json& requiredArray(const char* key) const;

 private:
  const nlohmann::json* _field(const char* key) const;
  const nlohmann::json& _required(const char* key) const;
  std::string _name(const char* key) const;
  [[noreturn]] void _fail(const char* key, const char* problem) const;
  std::int64_t _number(const nlohmann::json& value, const char* key) const;
  std::string _text(const nlohmann::json& value, const char* key) const;

  const nlohmann::json& _object;
  std::string _where;
};

}  // namespace tickvale::syncd
