/*
 * Checks the binary codec for Value and the method-call envelope built on it: what must survive a
 * round trip, what must raise DecodeError, and how a list splits into the bytes of its elements.
 * The sample builders feed several tests, so a value added to sampleValues() is tried both in the
 * round trip and in pre-encoding. Malformed input is either written as literal bytes or made by
 * damaging a valid encoding in one place, so that a single rule is broken. The memory check runs
 * in a child process because it lowers that process's address space limit.
 */
#include <QFile>

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <limits>

#include "engine/method_codec.h"
#include "engine/value_codec.h"

namespace tickvale {
namespace {

// Holds null, bool, integer, text and both containers, empty and filled, with non-ASCII text in a
// key and in values. The truncation test cuts it at each byte, so what is added here is cut there
// too.
Value nestedValue() {
  Value::Map reminder{{"id", std::int64_t{42}},
                      {"title", QStringLiteral("купить хлеб 🍞")},
                      {"overdue", true},
                      {"subtitle", Value()}};
  Value::List items{reminder, Value::List{}, Value::Map{}, QStringLiteral("à demain")};
  return Value::Map{{"items", items}, {"ключ", Value::List{Value::List{Value::List{1}}}}};
}

// A list of maps as App sends them: the same keys in every map, texts under a key repeating
// among neighbours and changing, and more distinct keys than the decoder keeps in mind.
Value listOfRecurringMaps() {
  // Equal texts stand side by side ("repeat" at 1 and 2) and apart ("due" at 0, 3 and 7), so a
  // decoder that reuses earlier texts meets both hits and misses.
  const char* const texts[] = {"due", "repeat", "repeat", "due", "", "", "повтор", "due", "é"};
  Value::List maps;
  for (int i = 0; i < 60; ++i) {
    Value::Map map{{"body", texts[i % std::size(texts)]},
                   {"title", QStringLiteral("title %1").arg(i / 3)},
                   {"id", i}};
    // A key of its own for each map, which gives 60 distinct keys on top of the recurring ones.
    map.emplace(QStringLiteral("only-%1").arg(i), QStringLiteral("once %1").arg(i));
    // Present in one map out of four, alternating "nag1" (0, 8, ...) and "nag2" (4, 12, ...). The
    // two have the same length, so reuse judged by length alone would return the wrong text.
    if (i % 4 == 0) map.emplace("suffix", i % 8 == 0 ? "nag1" : "nag2");
    maps.push_back(std::move(map));
  }
  return maps;
}

// A map's bytes with its entries in the order given, which need not be the encoder's.
QByteArray mapInOrder(const std::vector<std::pair<QString, Value>>& entries) {
  QByteArray bytes = ValueCodec::encode(Value::Map{});
  // Overwrites the count of the empty map. One byte is enough only below 128 entries, because a
  // length carries seven bits per byte.
  bytes[1] = char(entries.size());
  for (const auto& [key, value] : entries) {
    bytes += ValueCodec::encode(key).mid(1);  // a key is a text without the type tag
    bytes += ValueCodec::encode(value);
  }
  return bytes;
}

// The encoding of value with the second byte of its last "é" no longer a continuation byte.
QByteArray withLastEAcuteBroken(const Value& value) {
  QByteArray bytes = ValueCodec::encode(value);
  // The value must contain "é": with no match the index is -1 and the first byte would be
  // overwritten instead. The length stays the same, so only the UTF-8 check can notice the change.
  bytes[bytes.lastIndexOf("\xc3\xa9") + 1] = '(';
  return bytes;
}

std::vector<Value> sampleValues() {
  // Includes both ends of the 64-bit range, and a map whose two keys differ only by a leading
  // byte-order mark and must remain two entries.
  return {Value(), true, false, 0, -1, std::numeric_limits<std::int64_t>::min(),
          std::numeric_limits<std::int64_t>::max(), QString(), QStringLiteral("plain ascii"),
          QStringLiteral("Ёж, été, 日本, 😀"),
          // A leading byte-order mark is text like any other.
          QStringLiteral("\uFEFFtitle"), QStringLiteral("\uFEFF"),
          Value::Map{{QStringLiteral("\uFEFFa"), 1}, {QStringLiteral("a"), 2}}, Value::List{},
          Value::Map{}, Value::List{Value(), 1, QStringLiteral("x")}, nestedValue(),
          listOfRecurringMaps()};
}

TEST(ValueCodecTest, EveryValueRoundTripsExactly) {
  for (const Value& value : sampleValues()) {
    SCOPED_TRACE(value.toDebugString().toStdString());
    EXPECT_EQ(ValueCodec::decode(ValueCodec::encode(value)), value);
  }
}

TEST(ValueCodecTest, APreEncodedPartIsSentAsIfEncodedInPlace) {
  for (const Value& value : sampleValues()) {
    SCOPED_TRACE(value.toDebugString().toStdString());
    const Value part = ValueCodec::preEncode(value);
    // The part is used twice in one list, so encoding it must not use it up.
    EXPECT_EQ(ValueCodec::encode(Value::List{part, part}),
              ValueCodec::encode(Value::List{value, value}));
    EXPECT_EQ(part.toDebugString(), value.toDebugString());
  }
}

TEST(ValueCodecTest, MapKeysInAnyOrderDecodeToTheOrderedMap) {
  std::vector<std::pair<QString, Value>> entries{
      {"a", 1}, {"b", QStringLiteral("x")}, {"c", Value()}, {"é", Value::List{true}}};
  const Value::Map ordered(entries);
  // next_permutation visits all 24 orders of the four entries only because they start sorted by
  // key; it returns false when it comes back to that order.
  do {
    const Value decoded = ValueCodec::decode(mapInOrder(entries));
    EXPECT_EQ(decoded, Value(ordered)) << decoded.toDebugString().toStdString();
    // Encoding again must give the encoder's own order, whatever order the bytes arrived in.
    EXPECT_EQ(ValueCodec::encode(decoded), ValueCodec::encode(ordered));
  } while (std::next_permutation(entries.begin(), entries.end(),
                                 [](const auto& a, const auto& b) { return a.first < b.first; }));
}

TEST(ValueCodecTest, TypesStayApart) {
  // A lossy codec could turn 0 into false or "" into null; equality must see the difference.
  EXPECT_NE(ValueCodec::decode(ValueCodec::encode(0)), Value(false));
  EXPECT_NE(ValueCodec::decode(ValueCodec::encode(QString())), Value());
  EXPECT_NE(ValueCodec::decode(ValueCodec::encode(Value::List{})), Value(Value::Map{}));
}

TEST(ValueCodecTest, EveryTruncationIsADecodingError) {
  const QByteArray full = ValueCodec::encode(nestedValue());
  // Starts with an empty buffer and stops one byte short of the full message, which is valid.
  for (qsizetype length = 0; length < full.size(); ++length) {
    SCOPED_TRACE(length);
    EXPECT_THROW(ValueCodec::decode(full.left(length)), DecodeError);
  }
}

TEST(ValueCodecTest, CorruptBytesAreDecodingErrors) {
  QByteArray deepLists;
  // 100000 lists of one element each, cut off at the innermost. The decoder has to refuse the
  // depth itself rather than recurse until the stack runs out.
  for (int i = 0; i < 100000; ++i) deepLists.append("\x05\x01", 2);
  const struct {
    const char* name;
    // Sizes are passed along with the literals because some contain zero bytes. The break before
    // "ab" keeps those letters from being read as more hex digits of the escape.
    QByteArray bytes;
  } cases[] = {
      {"unknown tag", QByteArray("\x09", 1)},
      {"text longer than the buffer", QByteArray("\x04\x05"
                                                 "ab",
                                                 4)},
      {"list count far past the end", QByteArray("\x05\xff\xff\xff\xff\x0f", 6)},
      {"length with too many bytes", QByteArray(12, '\xff').prepend('\x04')},
      {"invalid UTF-8", QByteArray("\x04\x02\xc3\x28", 4)},
      {"trailing bytes", QByteArray("\x00\x00", 2)},
      {"duplicate map key", QByteArray("\x06\x02\x01k\x00\x01k\x00", 8)},
      {"duplicate map key out of order", mapInOrder({{"b", 1}, {"a", 2}, {"b", 3}})},
      {"invalid UTF-8 in a text where a valid one of that length was",
       withLastEAcuteBroken(Value::List{Value::Map{{"k", "é"}}, Value::Map{{"k", "é"}}})},
      {"invalid UTF-8 in a key where a valid one of that length was",
       withLastEAcuteBroken(Value::List{Value::Map{{"é", 1}}, Value::Map{{"é", 1}}})},
      {"map key that is not text", QByteArray("\x06\x01\x03", 3)},
      {"nesting without end", deepLists},
  };
  for (const auto& corrupt : cases) {
    SCOPED_TRACE(corrupt.name);
    EXPECT_THROW(ValueCodec::decode(corrupt.bytes), DecodeError);
  }
}

// A value as deep as the decoder allows at the top: depth lists, one inside the other.
Value nestedLists(int depth) {
  Value value = Value::List{};
  // The empty list is level 1 and each pass wraps it once more: depth 3 gives [[[]]].
  for (int level = 1; level < depth; ++level) value = Value::List{value};
  return value;
}

TEST(ValueCodecTest, AListSplitsIntoTheBytesOfItsElements) {
  const Value::List lists[] = {
      {},
      *listOfRecurringMaps().asList(),
      {Value(), false, -1, QStringLiteral("Ёж"), Value::List{}, nestedValue(), Value::Map{}},
  };
  for (const Value::List& list : lists) {
    SCOPED_TRACE(Value(list).toDebugString().toStdString());
    const QByteArray bytes = ValueCodec::encode(list);
    // The elements are views into bytes, so the buffer has to outlive them.
    const std::vector<QByteArrayView> elements = ValueCodec::listElements(bytes);
    // Must stop the test on a mismatch, since the loop indexes elements by the size of list.
    ASSERT_EQ(elements.size(), list.size());
    for (std::size_t i = 0; i < list.size(); ++i) {
      EXPECT_EQ(elements[i], ValueCodec::encode(list[i])) << i;
    }
  }
}

TEST(ValueCodecTest, ListsThatDoNotSplitAreDecodingErrors) {
  const QByteArray list = ValueCodec::encode(*listOfRecurringMaps().asList());
  // Some of these cuts fall exactly between two elements, where only the count at the front shows
  // that something is missing.
  for (qsizetype length = 0; length < list.size(); ++length) {
    SCOPED_TRACE(length);
    EXPECT_THROW(ValueCodec::listElements(list.left(length)), DecodeError);
  }
  const struct {
    const char* name;
    QByteArray bytes;
  } cases[] = {
      {"not a list", ValueCodec::encode(Value::Map{{"items", Value::List{}}})},
      {"trailing bytes", list + '\0'},
      {"unknown tag in an element", QByteArray("\x05\x01\x09", 3)},
      {"count past the end", QByteArray("\x05\x02\x00", 3)},
      {"text longer than the buffer", QByteArray("\x05\x01\x04\x05"
                                                 "ab",
                                                 6)},
      {"map key longer than the buffer", QByteArray("\x05\x01\x06\x01\x03k", 6)},
      {"nesting without end", QByteArray("\x05\x01", 2).repeated(100000)},
  };
  for (const auto& corrupt : cases) {
    SCOPED_TRACE(corrupt.name);
    EXPECT_THROW(ValueCodec::listElements(corrupt.bytes), DecodeError);
  }
}

TEST(ValueCodecTest, AListSplitsOnlyWhereTheDecoderAllowsItsDepth) {
  const QByteArray deepest = ValueCodec::encode(nestedLists(257));
  EXPECT_NO_THROW(ValueCodec::decode(deepest));
  // One more list around 257 levels makes 258, one deeper than the decoder takes.
  EXPECT_THROW(ValueCodec::decode(ValueCodec::encode(Value::List{nestedLists(257)})), DecodeError);
  EXPECT_NO_THROW(ValueCodec::listElements(deepest));
  // The second argument counts the levels already around the list, so the same bytes that pass on
  // their own fail at 1.
  EXPECT_THROW(ValueCodec::listElements(deepest, 1), DecodeError) << "as in a list one level down";
}

// Seven bits per byte, lowest group first, with the top bit set on every byte but the last: 300
// becomes 0xac 0x02. Zero still gives one byte, hence the do loop.
QByteArray lengthBytes(quint64 length) {
  QByteArray bytes;
  do {
    char byte = char(length & 0x7f);
    length >>= 7;
    if (length != 0) byte = char(byte | 0x80);
    bytes.append(byte);
  } while (length != 0);
  return bytes;
}

// Lists and maps inside each other, each counting as many elements as there are bytes after
// it: every count fits what is left of the buffer, but no two fit in it together.
QByteArray countsInsideCounts(qsizetype size) {
  QByteArray bytes;
  for (int level = 0; level < 200; ++level) {
    const bool list = level % 2 == 0;
    // The 8 bytes held back cover this level's own tag, count and key, so the count is never more
    // than the bytes that follow it.
    const qsizetype count = size - bytes.size() - 8;
    // A map needs a key before its value, so a map level adds the one-letter key "k" and the next
    // level becomes the value.
    bytes += char(list ? 5 : 6) + lengthBytes(quint64(count)) + (list ? "" : "\x01k");
  }
  return bytes + QByteArray(size - bytes.size(), '\0');
}

// Decodes bytes with only `room` more address space than the process has mapped, and exits with
// 0 when they are refused.
[[noreturn]] void exitRefusedWithin(const QByteArray& bytes, rlim_t room) {
  QFile statm(QStringLiteral("/proc/self/statm"));
  statm.open(QIODevice::ReadOnly);
  // The first field of statm is the mapped size in pages, so it is multiplied by the page size to
  // get bytes.
  const rlim_t mapped = statm.readAll().split(' ').front().toULongLong() * getpagesize();
  const rlimit limit{mapped + room, RLIM_INFINITY};
  setrlimit(RLIMIT_AS, &limit);
  try {
    // An allocation beyond the limit throws std::bad_alloc, which is not caught here, so the child
    // does not exit with 0.
    ValueCodec::decode(bytes);
  } catch (const DecodeError&) {
    // _Exit skips static destructors and exit handlers, which would otherwise run under the
    // lowered limit.
    std::_Exit(0);
  }
  std::_Exit(1);
}

// Reserving room for every count took gigabytes for this megabyte.
TEST(ValueCodecDeathTest, CountsThatDoNotFitTogetherAreRefusedBeforeTheyReserveMemory) {
  // This style runs the test binary afresh for the child instead of carrying on from a fork of the
  // current process.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // A message of 1 MiB gets 1 GiB of room beyond what is mapped.
  EXPECT_EXIT(exitRefusedWithin(countsInsideCounts(1 << 20), rlim_t(1) << 30),
              ::testing::ExitedWithCode(0), "");
}

TEST(MethodCodecTest, CallsAndRepliesRoundTrip) {
  const MethodCall call{QStringLiteral("showNotification"), nestedValue()};
  const MethodCall decoded = MethodCodec::decodeCall(MethodCodec::encodeCall(call));
  EXPECT_EQ(decoded.method, call.method);
  EXPECT_EQ(decoded.arguments, call.arguments);
  const QByteArray message = MethodCodec::encodeCall(call);
  const EncodedCall split = MethodCodec::splitCall(message);
  EXPECT_EQ(split.method, call.method);
  // Splitting leaves the arguments encoded, byte for byte as the value codec writes them.
  EXPECT_EQ(split.arguments, ValueCodec::encode(call.arguments));

  const MethodReply replies[] = {
      MethodReply::success(),
      MethodReply::success(QStringLiteral("/home/me/.local/share/Tickvale")),
      MethodReply::failure(QStringLiteral("FS_ERROR"), QStringLiteral("Permission denied")),
      MethodReply::failure(QStringLiteral("busy"), QStringLiteral("Updater is not ready"),
                           nestedValue()),
      MethodReply::notImplemented(),
  };
  for (const MethodReply& reply : replies) {
    EXPECT_EQ(MethodCodec::decodeReply(MethodCodec::encodeReply(reply)), reply);
  }
}

TEST(MethodCodecTest, MalformedEnvelopesAreDecodingErrors) {
  EXPECT_THROW(MethodCodec::decodeCall(QByteArray()), DecodeError);
  // A number stands where the method name belongs.
  EXPECT_THROW(MethodCodec::decodeCall(ValueCodec::encode(7) + ValueCodec::encode(Value())),
               DecodeError);
  EXPECT_THROW(MethodCodec::decodeReply(QByteArray("\x07", 1)), DecodeError);
  EXPECT_THROW(MethodCodec::decodeReply(QByteArray("\x01", 1) + ValueCodec::encode(3)),
               DecodeError);
}

}  // namespace
}  // namespace tickvale
