/*
 * Carries encoded calls and replies between two linked channel ends through queued events. A sent
 * call gets an id under which its callback waits; the peer's receiveCall dispatches or holds it.
 * dispatch binds the caller and id into a MethodResult, whose answer returns through sendReply to
 * receiveReply, where the id finds the callback. The ends must be linked before a sent call is
 * delivered, or its caller gets not-implemented.
 */
#include "engine/method_channel.h"

#include "engine/value_codec.h"

namespace tickvale {
namespace {

const QString kDecodeError = QStringLiteral("DECODE_ERROR");

}  // namespace

class MethodResult::Sink {
 public:
  explicit Sink(std::function<void(const MethodReply&)> send) : _send(std::move(send)) {}
  ~Sink() {
    if (!_answered) _send(MethodReply::notImplemented());
  }
  Sink(const Sink&) = delete;
  Sink& operator=(const Sink&) = delete;

  void answer(const MethodReply& reply) {
    if (_answered) return;
    // Set before sending, so an answer given from inside _send is ignored rather than sent twice.
    _answered = true;
    _send(reply);
  }

 private:
  std::function<void(const MethodReply&)> _send;
  bool _answered = false;
};

MethodResult::MethodResult(std::function<void(const MethodReply&)> send)
    : _sink(std::make_shared<Sink>(std::move(send))) {}

void MethodResult::success(Value value) const { reply(MethodReply::success(std::move(value))); }

void MethodResult::error(QString code, QString message, Value details) const {
  reply(MethodReply::failure(std::move(code), std::move(message), std::move(details)));
}

void MethodResult::notImplemented() const { reply(MethodReply::notImplemented()); }

void MethodResult::reply(const MethodReply& reply) const { _sink->answer(reply); }

MethodChannel::MethodChannel(QString name, QObject* parent)
    : QObject(parent), _name(std::move(name)) {}

// Answers the calls still held. One already handed to a handler can still be answered after this,
// because its MethodResult captures the caller and id, not this channel.
MethodChannel::~MethodChannel() {
  for (const HeldCall& call : _held)
    sendReply(call.caller, call.callId, MethodReply::notImplemented());
}

void MethodChannel::link(MethodChannel& first, MethodChannel& second) {
  first._peer = &second;
  second._peer = &first;
}

void MethodChannel::setMethodCallHandler(Handler handler) {
  _handler = std::move(handler);
  // Delivery is queued so that held calls do not run inside this setter; the flag keeps a second
  // handler set before then from posting another drain.
  if (_handler && !_held.empty() && !_drainScheduled) {
    _drainScheduled = true;
    QMetaObject::invokeMethod(
        this, [this] { deliverHeldCalls(); }, Qt::QueuedConnection);
  }
}

void MethodChannel::setEncodedCallHandler(const QString& method, EncodedCallHandler handler) {
  if (handler) {
    _encodedCallHandlers.insert(method, std::move(handler));
  } else {
    // Removed rather than stored empty, because takenEncoded calls whatever it finds.
    _encodedCallHandlers.remove(method);
  }
}

void MethodChannel::invokeMethod(const QString& method, const Value& arguments,
                                 ReplyCallback onReply) {
  const std::uint64_t callId = _nextCallId++;
  // Without a callback nothing is stored, and receiveReply drops the answer when it does not find
  // the id.
  if (onReply) _awaitingReplies.emplace(callId, std::move(onReply));
  QByteArray message = MethodCodec::encodeCall({method, arguments});
  // Posted to this end rather than to the peer so that a peer which goes away before delivery
  // still leaves the caller with an answer.
  QMetaObject::invokeMethod(
      this,
      [this, message = std::move(message), callId] {
        if (_peer) {
          _peer->receiveCall({message, this, callId});
        } else {
          receiveReply(callId, MethodCodec::encodeReply(MethodReply::notImplemented()));
        }
      },
      Qt::QueuedConnection);
}

QCoro::Task<MethodReply> MethodChannel::call(QString method, Value arguments) {
  // References suffice here: method and arguments are parameters kept in the coroutine's frame, as
  // is the awaiter itself while the call is pending.
  struct ReplyAwaiter {
    MethodChannel* channel;
    const QString& method;
    const Value& arguments;
    std::optional<MethodReply> reply;

    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> waiting) {
      channel->invokeMethod(method, arguments, [this, waiting](const MethodReply& answer) {
        // Must be filled before resume, since await_resume dereferences it.
        reply = answer;
        waiting.resume();
      });
    }
    MethodReply await_resume() { return std::move(*reply); }
  };
  co_return co_await ReplyAwaiter{this, method, arguments, std::nullopt};
}

void MethodChannel::receiveCall(HeldCall call) {
  // Calls that arrive while older ones are still held queue behind them to keep the order.
  if (!_handler || !_held.empty()) {
    hold(std::move(call));
    return;
  }
  dispatch(call);
}

void MethodChannel::hold(HeldCall call) {
  // With 64 calls held, the next one makes the oldest get not-implemented and joins at the back,
  // so the count stays at 64.
  if (_held.size() == kMaxHeldCalls) {
    const HeldCall dropped = std::move(_held.front());
    _held.pop_front();
    sendReply(dropped.caller, dropped.callId, MethodReply::notImplemented());
  }
  _held.push_back(std::move(call));
}

void MethodChannel::deliverHeldCalls() {
  _drainScheduled = false;
  // The handler is tested again on each turn because a call may clear it; the rest then stay held
  // until another is installed.
  while (_handler && !_held.empty()) {
    const HeldCall call = std::move(_held.front());
    _held.pop_front();
    dispatch(call);
  }
}

void MethodChannel::dispatch(const HeldCall& call) {
  MethodResult result([caller = call.caller, callId = call.callId](const MethodReply& reply) {
    sendReply(caller, callId, reply);
  });
  MethodCall decoded;
  try {
    EncodedCall encoded = MethodCodec::splitCall(call.message);
    // Once taken, the call is the encoded handler's to answer: if it neither answers nor keeps a
    // copy of result, the caller gets not-implemented on return.
    if (takenEncoded(encoded, result)) return;
    decoded = {std::move(encoded.method), ValueCodec::decode(encoded.arguments)};
  } catch (const DecodeError& error) {
    result.error(kDecodeError, QString::fromUtf8(error.what()));
    return;
  }
  // A copy, because the handler may replace itself while it runs.
  const Handler handler = _handler;
  // Runs outside the try, so a DecodeError thrown by this handler propagates instead of becoming a
  // decode error reply.
  handler(decoded, std::move(result));
}

bool MethodChannel::takenEncoded(const EncodedCall& call, const MethodResult& result) const {
  const auto found = _encodedCallHandlers.constFind(call.method);
  if (found == _encodedCallHandlers.cend()) return false;
  // A copy, because the handler may replace itself while it runs.
  const EncodedCallHandler handler = *found;
  return handler(call.arguments, result);
}

void MethodChannel::sendReply(const QPointer<MethodChannel>& caller, std::uint64_t callId,
                              const MethodReply& reply) {
  if (!caller) return;
  // The reply is encoded now, so the reference need not outlive this call.
  QMetaObject::invokeMethod(
      caller.data(),
      [caller, callId, message = MethodCodec::encodeReply(reply)] {
        if (caller) caller->receiveReply(callId, message);
      },
      Qt::QueuedConnection);
}

void MethodChannel::receiveReply(std::uint64_t callId, const QByteArray& message) {
  auto found = _awaitingReplies.find(callId);
  if (found == _awaitingReplies.end()) return;
  // Moved out and erased before it runs: the callback may send calls that rehash the map, and a
  // second reply with this id finds nothing.
  const ReplyCallback onReply = std::move(found->second);
  _awaitingReplies.erase(found);
  MethodReply reply;
  try {
    reply = MethodCodec::decodeReply(message);
  } catch (const DecodeError& error) {
    // Unreadable bytes still reach the callback, as an error, so a coroutine waiting in call()
    // resumes.
    reply = MethodReply::failure(kDecodeError, QString::fromUtf8(error.what()));
  }
  onReply(reply);
}

}  // namespace tickvale
