/*
 * Reads typed fields out of a parsed JSON object and turns a broken rule into a SyncFailure that
 * names the field. The public readers find the value through _field(), _required() or
 * _optionalArray() and convert it through _text() or _integer(). Field errors end in _fail(),
 * which builds the full path of the field from the object's own place and the key.
 */
#include "core/sync/wire_object.h"

#include <cmath>
#include <limits>

#include "core/sync/sync_failure.h"

namespace tickvale {
namespace {

// 2^63 as a double: the first value past the largest qint64.
constexpr double kIntegerLimit = 9'223'372'036'854'775'808.0;

}  // namespace

// Keeps a pointer to value and no copy, so the parsed document must outlive this object and the
// objects taken from it.
WireObject::WireObject(const nlohmann::json& value, QString where)
    : _object(&value), _where(std::move(where)) {
  if (!value.is_object()) {
    if (_where.isEmpty()) throw SyncFailure(QStringLiteral("Sync response is not a JSON object"));
    _fail(QString(), "is not an object");
  }
}

QString WireObject::requiredText(const char* key) const {
  return _text(_required(key), QString::fromLatin1(key));
}

std::optional<QString> WireObject::optionalText(const char* key) const {
  const nlohmann::json* value = _field(key);
  if (value == nullptr) return std::nullopt;
  return _text(*value, QString::fromLatin1(key));
}

qint64 WireObject::requiredInteger(const char* key) const {
  return _integer(_required(key), QString::fromLatin1(key));
}

std::optional<qint64> WireObject::optionalInteger(const char* key) const {
  const nlohmann::json* value = _field(key);
  if (value == nullptr) return std::nullopt;
  return _integer(*value, QString::fromLatin1(key));
}

std::vector<QString> WireObject::textList(const char* key) const {
  std::vector<QString> texts;
  const nlohmann::json* list = _optionalArray(key);
  if (list == nullptr) return texts;
  texts.reserve(list->size());
  for (std::size_t i = 0; i < list->size(); ++i) {
    texts.push_back(_text((*list)[i], QStringLiteral("%1[%2]").arg(QLatin1String(key)).arg(i)));
  }
  return texts;
}

std::vector<WireObject> WireObject::objectList(const char* key) const {
  std::vector<WireObject> objects;
  const nlohmann::json* list = _optionalArray(key);
  if (list == nullptr) return objects;
  objects.reserve(list->size());
  for (std::size_t i = 0; i < list->size(); ++i) {
    // The path grows with each level: element 3 of items is named items[3], and a bad id inside it
    // is reported as items[3].id.
    objects.emplace_back((*list)[i],
                         _name(QStringLiteral("%1[%2]").arg(QLatin1String(key)).arg(i)));
  }
  return objects;
}

void WireObject::expectOptionalNumber(const char* key) const {
  const nlohmann::json* value = _field(key);
  if (value != nullptr && !value->is_number()) _fail(QString::fromLatin1(key), "is not a number");
}

// Relies on the constructor having refused anything but an object. Absent and null both give a
// null pointer, so the other readers need not tell them apart.
const nlohmann::json* WireObject::_field(const char* key) const {
  const auto found = _object->find(key);
  if (found == _object->end() || found->is_null()) return nullptr;
  return &*found;
}

const nlohmann::json& WireObject::_required(const char* key) const {
  const nlohmann::json* value = _field(key);
  if (value == nullptr) _fail(QString::fromLatin1(key), "is missing");
  return *value;
}

const nlohmann::json* WireObject::_optionalArray(const char* key) const {
  const nlohmann::json* value = _field(key);
  if (value != nullptr && !value->is_array()) _fail(QString::fromLatin1(key), "is not a list");
  return value;
}

QString WireObject::_name(const QString& key) const {
  if (_where.isEmpty()) return key;
  if (key.isEmpty()) return _where;
  return _where + QLatin1Char('.') + key;
}

void WireObject::_fail(const QString& key, const char* problem) const {
  throw SyncFailure(
      QStringLiteral("Sync response field \"%1\" %2").arg(_name(key), QLatin1String(problem)));
}

// nlohmann parses non-negative integer literals as unsigned and negative ones as signed, so among
// integers only the unsigned can exceed the qint64 maximum.
qint64 WireObject::_integer(const nlohmann::json& value, const QString& key) const {
  if (value.is_number_integer() && !value.is_number_unsigned()) return value.get<qint64>();
  if (value.is_number_unsigned()) {
    const auto number = value.get<quint64>();
    if (number > static_cast<quint64>(std::numeric_limits<qint64>::max())) {
      _fail(key, "is out of range");
    }
    return static_cast<qint64>(number);
  }
  if (!value.is_number_float()) _fail(key, "is not a number");
  // Cuts towards zero, so 12.9 gives 12 and -12.9 gives -12.
  const double whole = std::trunc(value.get<double>());
  // -2^63 is a valid qint64 and 2^63 is not, hence the uneven bounds. The whole test is negated so
  // that NaN, for which both comparisons are false, is refused before the cast, which is undefined
  // outside this range.
  if (!(whole >= -kIntegerLimit && whole < kIntegerLimit)) _fail(key, "is out of range");
  return static_cast<qint64>(whole);
}

QString WireObject::_text(const nlohmann::json& value, const QString& key) const {
  if (!value.is_string()) _fail(key, "is not a string");
  return QString::fromStdString(value.get_ref<const std::string&>());
}

}  // namespace tickvale
