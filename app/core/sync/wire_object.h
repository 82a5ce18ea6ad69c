#pragma once

#include <QString>
#include <QtGlobal>

#include <nlohmann/json.hpp>

#include <optional>
#include <vector>

namespace tickvale {

// One JSON object received from the sync server, read field by field under the wire's type
// rules. A field that is null counts as absent. Every reader throws SyncFailure naming the
// field when the rules are broken. Numbers lose their fraction; a number outside the 64-bit
// integer range is refused rather than wrapped.
class WireObject {
 public:
  // where names the object in error texts, for example "items[3]"; empty for the reply itself.
  // Throws SyncFailure when value is not an object.
  WireObject(const nlohmann::json& value, QString where);

  QString requiredText(const char* key) const;
  std::optional<QString> optionalText(const char* key) const;
  qint64 requiredInteger(const char* key) const;
  std::optional<qint64> optionalInteger(const char* key) const;
  // A missing list reads as empty; every element must be a string.
  std::vector<QString> textList(const char* key) const;
  // A missing list reads as empty; every element must be an object.
  std::vector<WireObject> objectList(const char* key) const;
  // The check for a field that is read only to be verified.
  void expectOptionalNumber(const char* key) const;

 private:
  // The field's value, or null when it is absent or null.
  const nlohmann::json* _field(const char* key) const;
  const nlohmann::json& _required(const char* key) const;
  const nlohmann::json* _optionalArray(const char* key) const;
  QString _name(const QString& key) const;
  [[noreturn]] void _fail(const QString& key, const char* problem) const;
  qint64 _integer(const nlohmann::json& value, const QString& key) const;
  QString _text(const nlohmann::json& value, const QString& key) const;

  const nlohmann::json* _object;
  QString _where;
};

}  // namespace tickvale
