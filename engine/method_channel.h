#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>

#include <coroutine>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <unordered_map>

#include <qcoro/qcorotask.h>

#include "engine/method_codec.h"

namespace tickvale {

class MethodChannel;

// Lets a handler answer a call now or later. Copies share one answer: the first answer is sent
// and later ones are ignored. A call whose every copy is dropped unanswered gets the
// not-implemented reply, so no caller waits forever.
class MethodResult {
 public:
  void success(Value value = {}) const;
  void error(QString code, QString message, Value details = {}) const;
  void notImplemented() const;
  void reply(const MethodReply& reply) const;

 private:
  friend class MethodChannel;
  class Sink;
  explicit MethodResult(std::function<void(const MethodReply&)> send);
  std::shared_ptr<Sink> _sink;
};

// One end of a named two-way method channel. Each end sends calls to its peer and installs one
// handler for the peer's calls. Messages travel as bytes through the event loop, in the order
// sent; nothing blocks. Calls that reach an end before it has a handler are held (the newest
// kMaxHeldCalls) and delivered, in order, once a handler is installed.
class MethodChannel : public QObject {
  Q_OBJECT

 public:
  using Handler = std::function<void(const MethodCall&, MethodResult)>;
  using ReplyCallback = std::function<void(const MethodReply&)>;
  // Takes a call with its arguments still encoded, valid while it runs; returns whether it took
  // the call.
  using EncodedCallHandler = std::function<bool(QByteArrayView arguments, const MethodResult&)>;

  static constexpr int kMaxHeldCalls = 64;

  explicit MethodChannel(QString name, QObject* parent = nullptr);
  ~MethodChannel() override;

  // Joins two ends; calls sent on one reach the other.
  static void link(MethodChannel& first, MethodChannel& second);

  const QString& name() const { return _name; }

  // Replaces the handler for calls from the peer; an empty handler holds calls again.
  void setMethodCallHandler(Handler handler);
  // Offers calls of method to handler before they are decoded, for a receiver that can tell from
  // the bytes what it has seen before. A call it does not take is decoded and goes to the method
  // call handler. A DecodeError it throws is answered as for a message that does not decode, so
  // it throws before it changes anything. Calls are still held while there is no method call
  // handler. An empty handler withdraws the offer.
  void setEncodedCallHandler(const QString& method, EncodedCallHandler handler);

  // Sends a call; onReply, when given, runs on the event loop with the peer's answer.
  // Without a peer the answer is not-implemented.
  void invokeMethod(const QString& method, const Value& arguments = {}, ReplyCallback onReply = {});

  // Awaitable form of invokeMethod.
  QCoro::Task<MethodReply> call(QString method, Value arguments = {});

 private:
  struct HeldCall {
    QByteArray message;
    QPointer<MethodChannel> caller;
    std::uint64_t callId;
  };

  void receiveCall(HeldCall call);
  void dispatch(const HeldCall& call);
  // Whether an encoded call handler took the call.
  bool takenEncoded(const EncodedCall& call, const MethodResult& result) const;
  void deliverHeldCalls();
  void hold(HeldCall call);
  void receiveReply(std::uint64_t callId, const QByteArray& message);
  static void sendReply(const QPointer<MethodChannel>& caller, std::uint64_t callId,
                        const MethodReply& reply);

  QString _name;
  QPointer<MethodChannel> _peer;
  Handler _handler;
  QHash<QString, EncodedCallHandler> _encodedCallHandlers;
  std::deque<HeldCall> _held;
  bool _drainScheduled = false;
  std::uint64_t _nextCallId = 1;
  std::unordered_map<std::uint64_t, ReplyCallback> _awaitingReplies;
};

}  // namespace tickvale
