#pragma once

#include <QByteArray>

#include <stdexcept>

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
  static Value decode(const QByteArray& bytes);
};

// Sequential reader over an encoded buffer; every read checks the bounds.
class ValueReader {
 public:
  explicit ValueReader(const QByteArray& bytes) : _bytes(bytes) {}

  Value readValue();
  QString readText();
  quint8 readByte();
  bool atEnd() const { return _offset == _bytes.size(); }
  void expectEnd() const;

 private:
  Value readValueAtDepth(int depth);
  quint64 readLength();
  std::int64_t readInt64();
  void require(qsizetype count) const;

  const QByteArray& _bytes;
  qsizetype _offset = 0;
};

}  // namespace tickvale
