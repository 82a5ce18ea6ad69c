/*
 * Reads and prints the variant inside a Value. Typed reads convert nothing: an integer read as
 * bool gives none. Lookups return a reference even when they fail, so they can be chained.
 */
#include "engine/value.h"

#include <QStringList>

#include "engine/value_codec.h"

namespace tickvale {

std::optional<bool> Value::asBool() const {
  if (const auto* b = std::get_if<bool>(&_data)) return *b;
  return std::nullopt;
}

std::optional<std::int64_t> Value::asInt() const {
  if (const auto* i = std::get_if<std::int64_t>(&_data)) return *i;
  return std::nullopt;
}

std::optional<QString> Value::asText() const {
  if (const auto* text = std::get_if<QString>(&_data)) return *text;
  return std::nullopt;
}

const Value& Value::operator[](const QString& key) const {
  // Shared by failed lookups: with no entry "a", v["a"]["b"] looks up "b" in this null and returns
  // it again.
  static const Value kNull;
  const Map* map = asMap();
  if (!map) return kNull;
  auto found = map->find(key);
  return found == map->end() ? kNull : found->second;
}

QString Value::toDebugString() const {
  // std::visit needs an overload here for each type the variant can hold; lists and maps recurse
  // through toDebugString.
  struct Printer {
    QString operator()(std::monostate) const { return QStringLiteral("null"); }
    QString operator()(bool b) const {
      return b ? QStringLiteral("true") : QStringLiteral("false");
    }
    QString operator()(std::int64_t i) const { return QString::number(i); }
    QString operator()(const QString& text) const { return u'"' + text + u'"'; }
    QString operator()(const List& list) const {
      QStringList parts;
      for (const Value& item : list) parts << item.toDebugString();
      return u'[' + parts.join(u", ") + u']';
    }
    QString operator()(const Map& map) const {
      QStringList parts;
      // The two-argument arg fills both places in one pass, so a %2 inside a key stays as text.
      for (const auto& [key, item] : map)
        parts << QStringLiteral("\"%1\": %2").arg(key, item.toDebugString());
      return u'{' + parts.join(u", ") + u'}';
    }
    QString operator()(const Encoded& encoded) const {
      // Bytes that are not exactly one value make this throw DecodeError.
      return ValueCodec::decode(encoded.bytes).toDebugString();
    }
  };
  return std::visit(Printer{}, _data);
}

}  // namespace tickvale
