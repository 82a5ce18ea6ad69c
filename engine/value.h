#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <optional>
#include <utility>
#include <variant>
#include <vector>

#include "engine/flat_map.h"

namespace tickvale {

// The one value type that crosses the channel between App and the host: null, bool, 64-bit
// integer, UTF-8 text, list, or map with text keys. Values are copied; each side owns what it
// receives.
class Value {
 public:
  using List = std::vector<Value>;
  using Map = FlatMap<QString, Value>;
  // A value already in its wire form (ValueCodec::preEncode): encoding copies its bytes as they
  // are, so a sender that sends the same parts again and again encodes each part once. It reads
  // as none of the other types.
  struct Encoded {
    QByteArray bytes;
    bool operator==(const Encoded&) const = default;
  };

  Value() = default;
  Value(std::nullptr_t) {}
  Value(bool b) : _data(b) {}
  Value(int i) : _data(std::int64_t{i}) {}
  Value(std::int64_t i) : _data(i) {}
  Value(long long i) : _data(static_cast<std::int64_t>(i)) {}
  Value(QString text) : _data(std::move(text)) {}
  Value(const char* utf8) : _data(QString::fromUtf8(utf8)) {}
  Value(List list) : _data(std::move(list)) {}
  Value(Map map) : _data(std::move(map)) {}
  explicit Value(Encoded encoded) : _data(std::move(encoded)) {}

  bool isNull() const { return std::holds_alternative<std::monostate>(_data); }
  bool isBool() const { return std::holds_alternative<bool>(_data); }
  bool isInt() const { return std::holds_alternative<std::int64_t>(_data); }
  bool isText() const { return std::holds_alternative<QString>(_data); }
  bool isList() const { return std::holds_alternative<List>(_data); }
  bool isMap() const { return std::holds_alternative<Map>(_data); }

  // Typed reads: none when the value holds another type.
  std::optional<bool> asBool() const;
  std::optional<std::int64_t> asInt() const;
  std::optional<QString> asText() const;
  const List* asList() const { return std::get_if<List>(&_data); }
  const Map* asMap() const { return std::get_if<Map>(&_data); }
  const Encoded* asEncoded() const { return std::get_if<Encoded>(&_data); }

  // Map lookup: the entry under key, or null when this is no map or has no such key.
  const Value& operator[](const QString& key) const;

  // Typed map lookups: none when the key is absent or holds another type.
  std::optional<bool> boolAt(const QString& key) const { return (*this)[key].asBool(); }
  std::optional<std::int64_t> intAt(const QString& key) const { return (*this)[key].asInt(); }
  std::optional<QString> textAt(const QString& key) const { return (*this)[key].asText(); }

  bool operator==(const Value&) const = default;

  // Readable form for test failures and debugging.
  QString toDebugString() const;

 private:
  std::variant<std::monostate, bool, std::int64_t, QString, List, Map, Encoded> _data;
};

}  // namespace tickvale
