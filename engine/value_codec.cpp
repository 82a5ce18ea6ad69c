#include "engine/value_codec.h"

#include <QStringDecoder>

#include <algorithm>
#include <iterator>

namespace tickvale {
namespace {

enum Tag : quint8 {
  kNull = 0,
  kTrue = 1,
  kFalse = 2,
  kInt64 = 3,
  kText = 4,
  kList = 5,
  kMap = 6,
};

// Deeper nesting than any real message; bounds the recursion on hostile bytes.
constexpr int kMaxDepth = 256;
// Room for the keys that recur through a list of maps; bounds the search for a known key when a
// map has many keys that each occur once, as a table of labels does.
constexpr std::size_t kMaxKnownKeys = 32;

// Decodes exactly what was encoded: a leading byte-order mark stays in the text.
QString decodeUtf8(QByteArrayView utf8) {
  QStringDecoder decoder(QStringDecoder::Utf8,
                         QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
  QString text = decoder.decode(utf8);
  if (decoder.hasError()) throw DecodeError("text is not valid UTF-8");
  return text;
}

void writeLength(QByteArray& out, quint64 length) {
  do {
    quint8 byte = length & 0x7f;
    length >>= 7;
    if (length != 0) byte |= 0x80;
    out.append(static_cast<char>(byte));
  } while (length != 0);
}

void writeText(QByteArray& out, const QString& text) {
  const QByteArray utf8 = text.toUtf8();
  writeLength(out, utf8.size());
  out.append(utf8);
}

void writeInt64(QByteArray& out, std::int64_t value) {
  const auto bits = static_cast<quint64>(value);
  for (int shift = 0; shift < 64; shift += 8) out.append(static_cast<char>((bits >> shift) & 0xff));
}

}  // namespace

QByteArray ValueCodec::encode(const Value& value) {
  QByteArray out;
  encodeInto(out, value);
  return out;
}

void ValueCodec::encodeInto(QByteArray& out, const Value& value) {
  if (const Value::Encoded* encoded = value.asEncoded()) {
    out.append(encoded->bytes);
  } else if (value.isNull()) {
    out.append(static_cast<char>(kNull));
  } else if (auto b = value.asBool()) {
    out.append(static_cast<char>(*b ? kTrue : kFalse));
  } else if (auto i = value.asInt()) {
    out.append(static_cast<char>(kInt64));
    writeInt64(out, *i);
  } else if (auto text = value.asText()) {
    out.append(static_cast<char>(kText));
    writeText(out, *text);
  } else if (const Value::List* list = value.asList()) {
    out.append(static_cast<char>(kList));
    writeLength(out, list->size());
    for (const Value& item : *list) encodeInto(out, item);
  } else if (const Value::Map* map = value.asMap()) {
    out.append(static_cast<char>(kMap));
    writeLength(out, map->size());
    for (const auto& [key, item] : *map) {
      writeText(out, key);
      encodeInto(out, item);
    }
  }
}

Value ValueCodec::decode(QByteArrayView bytes) {
  ValueReader reader(bytes);
  Value value = reader.readValue();
  reader.expectEnd();
  return value;
}

std::vector<QByteArrayView> ValueCodec::listElements(QByteArrayView list, int depth) {
  ValueReader reader(list);
  std::vector<QByteArrayView> elements = reader.readListElements(depth);
  reader.expectEnd();
  return elements;
}

Value ValueReader::readValue() { return readValueAtDepth(0, nullptr); }

Value ValueReader::readValueAtDepth(int depth, RecentTexts* recentTexts) {
  if (depth > kMaxDepth) throw DecodeError("value nested too deeply");
  switch (readByte()) {
    case kNull:
      return {};
    case kTrue:
      return true;
    case kFalse:
      return false;
    case kInt64:
      return readInt64();
    case kText:
      return recentTexts ? readRecurringText(*recentTexts) : readText();
    case kList: {
      const quint64 count = readCount();
      Value::List list;
      list.reserve(claim(count));
      for (quint64 i = 0; i < count; ++i) list.push_back(readValueAtDepth(depth + 1, nullptr));
      _claimed -= count;
      return list;
    }
    case kMap:
      return readMapEntries(readCount(), depth);
    default:
      throw DecodeError("unknown value tag");
  }
}

std::vector<QByteArrayView> ValueReader::readListElements(int depth) {
  if (depth > kMaxDepth) throw DecodeError("value nested too deeply");
  if (readByte() != kList) throw DecodeError("expected a list");
  const quint64 count = readCount();
  std::vector<QByteArrayView> elements;
  elements.reserve(count);
  for (quint64 i = 0; i < count; ++i) {
    const qsizetype start = _offset;
    skipValueAtDepth(depth + 1);
    elements.push_back(_bytes.sliced(start, _offset - start));
  }
  return elements;
}

void ValueReader::skipValueAtDepth(int depth) {
  if (depth > kMaxDepth) throw DecodeError("value nested too deeply");
  switch (readByte()) {
    case kNull:
    case kTrue:
    case kFalse:
      return;
    case kInt64:
      readInt64();
      return;
    case kText:
      readUtf8Run();
      return;
    case kList:
      for (quint64 i = readCount(); i > 0; --i) skipValueAtDepth(depth + 1);
      return;
    case kMap:
      for (quint64 i = readCount(); i > 0; --i) {
        readUtf8Run();
        skipValueAtDepth(depth + 1);
      }
      return;
    default:
      throw DecodeError("unknown value tag");
  }
}

Value::Map ValueReader::readMapEntries(quint64 count, int depth) {
  Value::Map::Entries entries;
  entries.reserve(claim(count));
  for (quint64 i = 0; i < count; ++i) {
    auto [key, recentTexts] = readKey();
    entries.emplace_back(std::move(key), readValueAtDepth(depth + 1, recentTexts));
  }
  _claimed -= count;
  // The encoder writes keys in order, which the map confirms in one pass; other orders are
  // sorted. Either way it keeps one entry per key, so a shorter map had a key twice.
  Value::Map map(std::move(entries));
  if (map.size() != count) throw DecodeError("duplicate map key");
  return map;
}

QString ValueReader::readText() { return decodeUtf8(readUtf8Run()); }

ValueReader::MapKey ValueReader::readKey() {
  const QByteArrayView utf8 = readUtf8Run();
  // Maps of one list repeat their keys in the same order: the search starts after the key
  // found last and mostly ends at once.
  const std::size_t known = _knownKeys.size();
  std::size_t slot = _lastKnownKey;
  for (std::size_t step = 0; step < known; ++step) {
    if (++slot == known) slot = 0;
    if (_knownKeys[slot].utf8 == utf8) {
      _lastKnownKey = slot;
      return {_knownKeys[slot].text, &_knownKeys[slot].recentTexts};
    }
  }
  QString key = decodeUtf8(utf8);
  if (known == kMaxKnownKeys) return {std::move(key), nullptr};
  // Reserved in full so that the recent texts of a key stay where a caller points to them.
  if (known == 0) _knownKeys.reserve(kMaxKnownKeys);
  _knownKeys.push_back({utf8, key, {}});
  _lastKnownKey = known;
  return {std::move(key), &_knownKeys.back().recentTexts};
}

QString ValueReader::readRecurringText(RecentTexts& recent) {
  const QByteArrayView utf8 = readUtf8Run();
  // A slot never filled has no bytes at all, not even an empty run of the buffer.
  auto text = std::find_if(recent.begin(), recent.end(), [utf8](const RecentText& seen) {
    return seen.utf8.data() && seen.utf8 == utf8;
  });
  if (text == recent.end()) {
    text = std::prev(recent.end());
    *text = {utf8, decodeUtf8(utf8)};
  }
  std::rotate(recent.begin(), text, std::next(text));
  return recent.front().text;
}

QByteArrayView ValueReader::readUtf8Run() {
  const quint64 length = readLength();
  require(static_cast<qsizetype>(length));
  const QByteArrayView run(_bytes.constData() + _offset, static_cast<qsizetype>(length));
  _offset += static_cast<qsizetype>(length);
  return run;
}

quint8 ValueReader::readByte() {
  require(1);
  return static_cast<quint8>(_bytes[_offset++]);
}

void ValueReader::expectEnd() const {
  if (!atEnd()) throw DecodeError("trailing bytes after value");
}

quint64 ValueReader::readLength() {
  quint64 length = 0;
  for (int shift = 0; shift < 64; shift += 7) {
    const quint8 byte = readByte();
    length |= static_cast<quint64>(byte & 0x7f) << shift;
    if ((byte & 0x80) == 0) {
      if (length > static_cast<quint64>(_bytes.size())) throw DecodeError("length past the end");
      return length;
    }
  }
  throw DecodeError("length too long");
}

quint64 ValueReader::readCount() {
  const quint64 count = readLength();
  // Every element takes at least one byte, so a larger count is corrupt, not a reason to reserve
  // memory.
  require(static_cast<qsizetype>(count));
  return count;
}

quint64 ValueReader::claim(quint64 count) {
  // Each element begins with a byte of its own, so the lists and maps being decoded count no
  // more elements together than the buffer has bytes. Checked against the bytes left alone,
  // lists inside lists that each count up to them would reserve that much at every level,
  // gigabytes for a megabyte.
  if (count > static_cast<quint64>(_bytes.size()) - _claimed) {
    throw DecodeError("counts past the end");
  }
  _claimed += count;
  return count;
}

std::int64_t ValueReader::readInt64() {
  require(8);
  quint64 bits = 0;
  for (int i = 0; i < 8; ++i) {
    bits |= static_cast<quint64>(static_cast<quint8>(_bytes[_offset + i])) << (8 * i);
  }
  _offset += 8;
  return static_cast<std::int64_t>(bits);
}

void ValueReader::require(qsizetype count) const {
  if (count < 0 || count > _bytes.size() - _offset) throw DecodeError("unexpected end of data");
}

}  // namespace tickvale
