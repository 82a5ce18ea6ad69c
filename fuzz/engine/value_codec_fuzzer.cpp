#include <QByteArray>
#include <QByteArrayView>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "engine/method_codec.h"
#include "engine/value_codec.h"

// The channel's bytes read every way its two sides read them. Refusing the input with a
// DecodeError is fine; anything else escaping (a crash, another exception, a hang or memory out
// of proportion to the input) is a finding, and so is each disagreement trapped below. Run it with
// -max_len=1048576 -len_control=0: App sends lists of tens of thousands of maps, a path that is
// not linear shows only at such sizes, and libFuzzer would otherwise grow its inputs from the
// largest seed only slowly.

namespace {

using tickvale::DecodeError;
using tickvale::MethodCall;
using tickvale::MethodCodec;
using tickvale::Value;
using tickvale::ValueCodec;
using tickvale::ValueReader;

void require(bool holds) {
  if (!holds) __builtin_trap();
}

template <typename Read>
auto unlessRefused(Read read) -> std::optional<decltype(read())> {
  try {
    return read();
  } catch (const DecodeError&) {
    return std::nullopt;
  }
}

std::optional<Value> decoded(QByteArrayView bytes) {
  return unlessRefused([bytes] { return ValueCodec::decode(bytes); });
}

// What was accepted encodes to bytes that read back as the same value and encode alike again.
void checkRoundTrip(const Value& value) {
  const QByteArray encoded = ValueCodec::encode(value);
  const std::optional<Value> again = decoded(encoded);
  require(again && *again == value);
  require(ValueCodec::encode(*again) == encoded);
}

// The split checks the structure only; texts and keys wait until an element is decoded. So the
// elements tile the list and decode to its elements, and the whole list is refused exactly when
// the split or one of its elements is.
void checkListSplit(QByteArrayView bytes, const std::optional<Value>& whole) {
  const auto elements = unlessRefused([bytes] { return ValueCodec::listElements(bytes); });
  const Value::List* list = whole ? whole->asList() : nullptr;
  if (!elements) {
    require(!list);
    return;
  }
  require(!whole || list);
  if (list) require(list->size() == elements->size());
  const char* next = elements->empty() ? bytes.end() : elements->front().data();
  bool everyElementDecodes = true;
  for (std::size_t i = 0; i < elements->size(); ++i) {
    const QByteArrayView element = (*elements)[i];
    require(element.data() == next && !element.empty());
    next = element.end();
    const std::optional<Value> value = decoded(element);
    if (list) require(value && *value == (*list)[i]);
    everyElementDecodes = everyElementDecodes && value;
  }
  require(next == bytes.end());
  require(everyElementDecodes == whole.has_value());
}

// A call as one reader takes it: two values in turn, and the bytes the second one fills.
struct ReadInTurn {
  Value method;
  Value arguments;
  qsizetype argumentsSize;
};

ReadInTurn readInTurn(QByteArrayView bytes) {
  ValueReader reader(bytes);
  Value method = reader.readValue();
  const qsizetype argumentsSize = reader.rest().size();
  Value arguments = reader.readValue();
  reader.expectEnd();
  return {std::move(method), std::move(arguments), argumentsSize};
}

// A call is a text, its method, and then one value, its arguments: the split agrees with one
// reader taking both values in turn, and leaves exactly the arguments' bytes.
void checkCallSplit(QByteArrayView bytes) {
  const auto split = unlessRefused([bytes] { return MethodCodec::splitCall(bytes); });
  const auto call = unlessRefused([bytes] { return MethodCodec::decodeCall(bytes); });
  const auto inTurn = unlessRefused([bytes] { return readInTurn(bytes); });
  require(call.has_value() == (inTurn && inTurn->method.isText()));
  if (!split) {
    require(!call);
    return;
  }
  require(split->arguments.end() == bytes.end());
  if (!call) return;
  require(call->method == split->method && Value(call->method) == inTurn->method);
  require(call->arguments == inTurn->arguments);
  require(split->arguments.size() == inTurn->argumentsSize);
  const std::optional<MethodCall> again =
      unlessRefused([&call] { return MethodCodec::decodeCall(MethodCodec::encodeCall(*call)); });
  require(again && again->method == call->method && again->arguments == call->arguments);
}

// A reply read back from its own encoding is the same reply, encoded alike.
void checkReplyRoundTrip(QByteArrayView bytes) {
  const QByteArray message = QByteArray::fromRawData(bytes.data(), bytes.size());
  const auto reply = unlessRefused([&message] { return MethodCodec::decodeReply(message); });
  if (!reply) return;
  const QByteArray encoded = MethodCodec::encodeReply(*reply);
  const auto again = unlessRefused([&encoded] { return MethodCodec::decodeReply(encoded); });
  require(again && *again == *reply);
  require(MethodCodec::encodeReply(*again) == encoded);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const QByteArrayView bytes(data, static_cast<qsizetype>(size));
  const std::optional<Value> whole = decoded(bytes);
  if (whole) checkRoundTrip(*whole);
  checkListSplit(bytes, whole);
  checkCallSplit(bytes);
  checkReplyRoundTrip(bytes);
  return 0;
}
