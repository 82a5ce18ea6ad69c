#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include "engine/value.h"

namespace tickvale {

struct MethodCall {
  QString method;
  Value arguments;
};

// A call whose arguments are still in their wire form: a view into the message it came from.
struct EncodedCall {
  QString method;
  QByteArrayView arguments;
};

struct MethodError {
  QString code;
  QString message;
  Value details;

  bool operator==(const MethodError&) const = default;
};

// The answer to a method call: a success value, an error, or "not implemented" (the other
// side has no such method, no handler, or is gone).
class MethodReply {
 public:
  enum class Kind { success, error, notImplemented };

  // Not implemented.
  MethodReply() = default;

  static MethodReply success(Value value = {});
  static MethodReply failure(QString code, QString message, Value details = {});
  static MethodReply notImplemented();

  Kind kind() const { return _kind; }
  bool isSuccess() const { return _kind == Kind::success; }
  bool isError() const { return _kind == Kind::error; }
  bool isNotImplemented() const { return _kind == Kind::notImplemented; }

  // The success value; null for the other kinds.
  const Value& value() const { return _value; }
  const MethodError& error() const { return _error; }

  bool operator==(const MethodReply&) const = default;

 private:
  MethodReply(Kind kind, Value value, MethodError error)
      : _kind(kind), _value(std::move(value)), _error(std::move(error)) {}

  Kind _kind = Kind::notImplemented;
  Value _value;
  MethodError _error;
};

// Envelopes of calls and replies on the channel. A not-implemented reply is the empty
// message; a success starts with 0, an error with 1.
class MethodCodec {
 public:
  static QByteArray encodeCall(const MethodCall& call);
  static MethodCall decodeCall(QByteArrayView bytes);
  // Decodes the method only; the arguments are left for the receiver to decode.
  static EncodedCall splitCall(QByteArrayView bytes);
  static QByteArray encodeReply(const MethodReply& reply);
  static MethodReply decodeReply(const QByteArray& bytes);
};

}  // namespace tickvale
