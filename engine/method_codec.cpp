/*
 * Turns calls and replies into bytes and back on top of ValueCodec. A call is its method as a text
 * value followed directly by the arguments value; no separator is needed because reading one value
 * stops where it ends. Replies put a tag byte before their values, and decoding throws DecodeError
 * on an unknown tag, a wrong type or leftover bytes.
 */
#include "engine/method_codec.h"

#include "engine/value_codec.h"

namespace tickvale {
namespace {

enum ReplyTag : quint8 { kSuccess = 0, kError = 1 };

// The text is encoded as a Value, with its type tag, which readTextValue relies on.
void appendText(QByteArray& out, const QString& text) { ValueCodec::encodeInto(out, text); }

QString readTextValue(ValueReader& reader) {
  std::optional<QString> text = reader.readValue().asText();
  if (!text) throw DecodeError("expected text");
  return *text;
}

}  // namespace

MethodReply MethodReply::success(Value value) {
  return MethodReply(Kind::success, std::move(value), {});
}

MethodReply MethodReply::failure(QString code, QString message, Value details) {
  return MethodReply(Kind::error, {}, {std::move(code), std::move(message), std::move(details)});
}

MethodReply MethodReply::notImplemented() { return {}; }

QByteArray MethodCodec::encodeCall(const MethodCall& call) {
  QByteArray out;
  appendText(out, call.method);
  ValueCodec::encodeInto(out, call.arguments);
  return out;
}

MethodCall MethodCodec::decodeCall(QByteArrayView bytes) {
  EncodedCall call = splitCall(bytes);
  // decode also rejects bytes after the arguments, which splitCall leaves unchecked.
  return {std::move(call.method), ValueCodec::decode(call.arguments)};
}

EncodedCall MethodCodec::splitCall(QByteArrayView bytes) {
  ValueReader reader(bytes);
  QString method = readTextValue(reader);
  // The reader now stands just past the method. The arguments point into bytes, which must outlive
  // the result.
  return {std::move(method), reader.rest()};
}

QByteArray MethodCodec::encodeReply(const MethodReply& reply) {
  QByteArray out;
  switch (reply.kind()) {
    case MethodReply::Kind::notImplemented:
      break;
    case MethodReply::Kind::success:
      // A success holding true becomes the two bytes 0 and 1: the reply tag, then the value's own
      // tag.
      out.append(static_cast<char>(kSuccess));
      ValueCodec::encodeInto(out, reply.value());
      break;
    case MethodReply::Kind::error:
      out.append(static_cast<char>(kError));
      appendText(out, reply.error().code);
      appendText(out, reply.error().message);
      ValueCodec::encodeInto(out, reply.error().details);
      break;
  }
  return out;
}

MethodReply MethodCodec::decodeReply(const QByteArray& bytes) {
  // Tested first, because readByte throws on an empty message.
  if (bytes.isEmpty()) return MethodReply::notImplemented();
  ValueReader reader(bytes);
  const quint8 tag = reader.readByte();
  if (tag == kSuccess) {
    Value value = reader.readValue();
    reader.expectEnd();
    return MethodReply::success(std::move(value));
  }
  if (tag != kError) throw DecodeError("unknown reply tag");
  QString code = readTextValue(reader);
  QString message = readTextValue(reader);
  Value details = reader.readValue();
  reader.expectEnd();
  return MethodReply::failure(std::move(code), std::move(message), std::move(details));
}

}  // namespace tickvale
