#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <array>
#include <stdexcept>
#include <vector>

#include "engine/value.h"

namespace tickvale {

// Thrown for bytes that are not a complete, well-formed encoding.
class DecodeError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Binary encoding of Value: a type tag byte, then the payload. Integers are 8 bytes little
// endian; text is a length-prefixed UTF-8 run; lists and maps are a count followed by their
// elements (maps as key text, value). Lengths and counts are unsigned LEB128.
class ValueCodec {
 public:
  static QByteArray encode(const Value& value);
  static void encodeInto(QByteArray& out, const Value& value);
  // The value in its wire form, for a part sent many times over (Value::Encoded).
  static Value preEncode(const Value& value) { return Value(Value::Encoded{encode(value)}); }

  // Decodes exactly one value that must fill the whole buffer.
  static Value decode(QByteArrayView bytes);

  // The elements of exactly one encoded list, each as the bytes that encode it, for a receiver
  // that decodes only the elements it has not met before. Only the structure is checked (tags,
  // lengths, nesting counted from depth, where the list lies in its message): an element is
  // well-formed once decoded, or once found identical to one that was. Throws DecodeError for
  // bytes that are not one complete list.
  static std::vector<QByteArrayView> listElements(QByteArrayView list, int depth = 0);
};

// Sequential reader over an encoded buffer; every read checks the bounds.
class ValueReader {
 public:
  explicit ValueReader(QByteArrayView bytes) : _bytes(bytes) {}

  Value readValue();
  QString readText();
  quint8 readByte();
  // The elements of the list that comes next (ValueCodec::listElements).
  std::vector<QByteArrayView> readListElements(int depth);
  bool atEnd() const { return _offset == _bytes.size(); }
  void expectEnd() const;
  // What has not been read yet.
  QByteArrayView rest() const { return _bytes.sliced(_offset); }

 private:
  // A text read under a map key, as its bytes in the buffer and decoded.
  struct RecentText {
    QByteArrayView utf8;
    QString text;
  };
  // The texts read last under one key, latest first. In a list of maps, neighbours often hold
  // the same text under a key (a reminder's notifications share a title, and labels and
  // suffixes come from a handful): such a text is decoded once and then shared.
  using RecentTexts = std::array<RecentText, 2>;
  // Keys already read, by their bytes in the buffer. A list of maps repeats the same few keys
  // in every map; they too are decoded once and then shared.
  struct KnownKey {
    QByteArrayView utf8;
    QString text;
    RecentTexts recentTexts;
  };
  struct MapKey {
    QString text;
    // Null when the key is not among the known ones.
    RecentTexts* recentTexts;
  };

  // recentTexts: those of the map key the value is under, if any.
  Value readValueAtDepth(int depth, RecentTexts* recentTexts);
  Value::Map readMapEntries(quint64 count, int depth);
  // Passes over a value, checking its structure but not its texts or keys.
  void skipValueAtDepth(int depth);
  MapKey readKey();
  QString readRecurringText(RecentTexts& recent);
  QByteArrayView readUtf8Run();
  quint64 readLength();
  // The count of a list or map.
  quint64 readCount();
  // The count of a list or map about to be decoded, once it fits beside those being decoded
  // around it; each is given back once its elements are read.
  quint64 claim(quint64 count);
  std::int64_t readInt64();
  void require(qsizetype count) const;

  QByteArrayView _bytes;
  qsizetype _offset = 0;
  // The elements counted by the lists and maps being decoded.
  quint64 _claimed = 0;
  std::vector<KnownKey> _knownKeys;
  std::size_t _lastKnownKey = 0;
};

}  // namespace tickvale
