/*
 * Runs two linked MethodChannel objects in one process, app as the calling end and host as the
 * answering end. A call leaves app, waits for the event loop, reaches a handler set on host, and
 * its answer returns to a callback or an awaited task. Tests that use invokeMethod have to pump
 * events with drainEvents before looking at results, while QCoro::waitFor runs a loop of its own.
 * Calls that arrive before host has a handler are held there, which several tests rely on.
 */
#include <QCoreApplication>

#include <gtest/gtest.h>

#include <memory>

#include <qcoro/qcorotask.h>

#include "engine/method_channel.h"
#include "engine/value_codec.h"

namespace tickvale {
namespace {

// Runs the event loop until nothing more is posted.
void drainEvents() {
  // Handling one event can post another, as a delivered call leads to an answer, so a single pass
  // may not be enough. The number of passes is fixed.
  for (int round = 0; round < 10; ++round) QCoreApplication::processEvents();
}

struct LinkedChannels : ::testing::Test {
  MethodChannel app{QStringLiteral("org.tickvale/macos")};
  MethodChannel host{QStringLiteral("org.tickvale/macos")};
  QStringList received;

  void SetUp() override { MethodChannel::link(app, host); }

  void recordCallsOnHost() {
    host.setMethodCallHandler([this](const MethodCall& call, const MethodResult& result) {
      received << call.method;
      // Answering with the method's own name lets a test match each reply to its call.
      result.success(call.method);
    });
  }

  // Sends count calls named prefix0, prefix1, ... and collects their answers.
  void sendCalls(const QString& prefix, int count, std::vector<MethodReply>& replies) {
    for (int i = 0; i < count; ++i) {
      app.invokeMethod(prefix + QString::number(i), {},
                       [&replies](const MethodReply& reply) { replies.push_back(reply); });
    }
  }
};

TEST_F(LinkedChannels, CallsAndAnswersTravelInTheOrderSent) {
  recordCallsOnHost();
  std::vector<MethodReply> replies;
  sendCalls(QStringLiteral("m"), 20, replies);
  // Looked at before any event has run: a direct call into the handler would already have filled
  // the list.
  EXPECT_TRUE(received.isEmpty()) << "delivery must go through the event loop";
  drainEvents();
  // The sizes are asserted first because the loop below indexes both lists.
  ASSERT_EQ(received.size(), 20);
  ASSERT_EQ(replies.size(), 20u);
  for (int i = 0; i < 20; ++i) {
    EXPECT_EQ(received[i], QStringLiteral("m%1").arg(i));
    EXPECT_EQ(replies[i], MethodReply::success(QStringLiteral("m%1").arg(i)));
  }
}

TEST_F(LinkedChannels, EveryKindOfAnswerReachesTheCaller) {
  host.setMethodCallHandler([](const MethodCall& call, const MethodResult& result) {
    if (call.method == u"echo") {
      result.success(call.arguments);
    } else if (call.method == u"fail") {
      result.error(QStringLiteral("BAD_ARGS"), QStringLiteral("Missing notification fields"));
      result.success(true);  // a second answer is ignored
    } else if (call.method == u"silent") {
      // dropped without an answer
    } else {
      result.notImplemented();
    }
  });
  // A number and non-ASCII text together show that the arguments come back unchanged.
  const Value arguments = Value::Map{{"id", 7}, {"title", QStringLiteral("Купить хлеб")}};
  EXPECT_EQ(QCoro::waitFor(app.call(QStringLiteral("echo"), arguments)),
            MethodReply::success(arguments));
  EXPECT_EQ(QCoro::waitFor(app.call(QStringLiteral("fail"))),
            MethodReply::failure(QStringLiteral("BAD_ARGS"),
                                 QStringLiteral("Missing notification fields")));
  // The handler returned without answering or keeping the result object. The caller still gets an
  // answer, not implemented, instead of waiting for ever.
  EXPECT_TRUE(QCoro::waitFor(app.call(QStringLiteral("silent"))).isNotImplemented());
  EXPECT_TRUE(QCoro::waitFor(app.call(QStringLiteral("unknown"))).isNotImplemented());
}

TEST_F(LinkedChannels, AnswersCanComeLater) {
  std::optional<MethodResult> pending;
  // Copying the result object out of the handler keeps the call open after the handler returns,
  // unlike a call that is simply dropped.
  host.setMethodCallHandler(
      [&pending](const MethodCall&, const MethodResult& result) { pending = result; });
  std::optional<MethodReply> reply;
  app.invokeMethod(QStringLiteral("pickAudioFile"), {},
                   [&reply](const MethodReply& answer) { reply = answer; });
  drainEvents();
  ASSERT_TRUE(pending.has_value());
  // The handler has run by now, but its copy of the result is alive and unused, so no answer may
  // have been made up.
  EXPECT_FALSE(reply.has_value());
  pending->success(QStringLiteral("/tmp/chime.wav"));
  drainEvents();
  EXPECT_EQ(reply, MethodReply::success(QStringLiteral("/tmp/chime.wav")));
}

TEST_F(LinkedChannels, CallsAreHeldUntilAHandlerExistsAndKeepTheirOrder) {
  std::vector<MethodReply> replies;
  sendCalls(QStringLiteral("early"), 3, replies);
  drainEvents();
  EXPECT_TRUE(replies.empty());

  recordCallsOnHost();
  // Sent before the held calls have been drained, so the new handler must still see the three
  // early ones first.
  sendCalls(QStringLiteral("late"), 2, replies);
  drainEvents();
  EXPECT_EQ(received, (QStringList{"early0", "early1", "early2", "late0", "late1"}));
  EXPECT_EQ(replies.size(), 5u);
}

TEST_F(LinkedChannels, OnlyTheNewestHeldCallsSurvive) {
  std::vector<MethodReply> replies;
  // Six calls more than can be held: c0 to c5 are pushed out and answered, and c6 up to the last
  // one sent remain.
  const int sent = MethodChannel::kMaxHeldCalls + 6;
  sendCalls(QStringLiteral("c"), sent, replies);
  drainEvents();
  ASSERT_EQ(replies.size(), 6u) << "the dropped calls are answered at once";
  for (const MethodReply& reply : replies) EXPECT_TRUE(reply.isNotImplemented());

  recordCallsOnHost();
  drainEvents();
  ASSERT_EQ(received.size(), MethodChannel::kMaxHeldCalls);
  EXPECT_EQ(received.front(), QStringLiteral("c6"));
  EXPECT_EQ(received.back(), QStringLiteral("c%1").arg(sent - 1));
}

TEST_F(LinkedChannels, AnEncodedCallHandlerTakesItsCallsUndecodedOrLeavesThemToTheHandler) {
  recordCallsOnHost();
  std::vector<QByteArray> offered;
  // Returning true claims the call; returning false passes it on to the ordinary handler, which
  // answers with the method's name.
  host.setEncodedCallHandler(QStringLiteral("lazy"),
                             [&offered](QByteArrayView arguments, const MethodResult& result) {
                               offered.push_back(arguments.toByteArray());
                               // decode throws on malformed bytes. The exception leaves this
                               // handler and the caller receives DECODE_ERROR; the ordinary
                               // handler is not tried.
                               if (ValueCodec::decode(arguments).isNull()) return false;
                               result.success(QStringLiteral("taken"));
                               return true;
                             });
  const auto call = [this](const char* method, const Value& arguments) {
    return QCoro::waitFor(app.call(QString::fromLatin1(method), arguments));
  };
  const Value arguments = Value::Map{{"id", 7}, {"title", QStringLiteral("Купить хлеб")}};
  EXPECT_EQ(call("lazy", arguments), MethodReply::success(QStringLiteral("taken")));
  EXPECT_EQ(call("lazy", Value()), MethodReply::success(QStringLiteral("lazy")));
  // Encoded bytes are sent as they are: a text of length 2 whose lead byte c3 is followed by 28,
  // which is no continuation byte.
  const MethodReply refused = call("lazy", Value(Value::Encoded{QByteArray("\x04\x02\xc3\x28")}));
  EXPECT_EQ(refused.error().code, QStringLiteral("DECODE_ERROR"));
  EXPECT_EQ(call("other", arguments), MethodReply::success(QStringLiteral("other")));
  // Of the three "lazy" calls just the one with null arguments was passed on.
  EXPECT_EQ(received, (QStringList{"lazy", "other"}));
  EXPECT_EQ(offered,
            (std::vector<QByteArray>{ValueCodec::encode(arguments), ValueCodec::encode(Value()),
                                     QByteArray("\x04\x02\xc3\x28")}));
}

TEST(MethodChannelTest, WithoutAPeerEveryCallIsNotImplemented) {
  MethodChannel lonely(QStringLiteral("org.tickvale/macos"));
  EXPECT_TRUE(QCoro::waitFor(lonely.call(QStringLiteral("quitApp"))).isNotImplemented());

  // Held by pointer so that this end can be destroyed while the other one lives on.
  auto host = std::make_unique<MethodChannel>(QStringLiteral("org.tickvale/macos"));
  MethodChannel app(QStringLiteral("org.tickvale/macos"));
  MethodChannel::link(app, *host);
  std::optional<MethodReply> reply;
  app.invokeMethod(QStringLiteral("held"), {}, [&reply](const MethodReply& r) { reply = r; });
  // Moves the call over to host, which has no handler and therefore holds it.
  drainEvents();
  host.reset();  // the peer goes away while it still holds the call
  drainEvents();
  ASSERT_TRUE(reply.has_value());
  EXPECT_TRUE(reply->isNotImplemented());
  EXPECT_TRUE(QCoro::waitFor(app.call(QStringLiteral("afterwards"))).isNotImplemented());
}

}  // namespace
}  // namespace tickvale
