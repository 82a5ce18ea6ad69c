/*
 * Pins down the JSON that a sync client sends and accepts, using strings in memory with no server.
 * Outgoing items become JSON through toJson and a request body through encodeBody. Incoming text
 * goes through SyncReply::parse and is then read with cursor(), acknowledged() and items(), and a
 * broken rule anywhere on that path comes out as a SyncFailure whose text is compared word for
 * word. The helpers at the top build reply bodies or read them, and the larger tests are tables of
 * input and expected result, so a new wire rule usually means a new row. The tests share no
 * mutable state and can run in any order.
 */
#include <QRegularExpression>
#include <QSet>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstddef>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/sync/remote_reminder_dto.h"
#include "core/sync/sync_failure.h"
#include "core/sync/sync_reply.h"
#include "core/sync/sync_request.h"
#include "core/sync/sync_service.h"

namespace tickvale {
namespace {

// The error text the reply's reader gives for body, or none when every part reads.
std::optional<QString> readFailure(const std::string& body) {
  try {
    const SyncReply reply = SyncReply::parse(QByteArray::fromStdString(body));
    // These three results are thrown away on purpose: the calls are made for what they throw, so a
    // bad field is caught whether parse or a reader refuses it. With several bad parts, the first
    // to throw decides the text. Only SyncFailure is caught, so another exception type fails the
    // calling test.
    reply.cursor();
    reply.acknowledged();
    reply.items();
    return std::nullopt;
  } catch (const SyncFailure& failure) {
    return SyncFailure::errorText(failure);
  }
}

// A reply of exactly that many values, of every kind the count tells apart: keys (which are no
// values) with white space before their colon, strings with an escaped quote and a colon,
// numbers, literals and nesting.
std::string replyOfValues(std::size_t values) {
  // The reply, its cursor, the list and the list's last value.
  std::size_t count = 4;
  std::string text = R"({"cursor":1,"other":[)";
  // Six values: the object, the id, the string, the array, true and null. The three keys do not
  // count.
  const std::string sixValues = R"({"id" : -1.5e3,"s":"a\":b","t":[true,null]},)";
  // Whole groups go in while they fit, then single zeros fill the gap. For 11 values, one group
  // brings the count from 4 to 10, one "0," makes it 11, and the closing 0 was counted at the
  // start. Below 4 the result still holds 4 values.
  for (; count + 6 <= values; count += 6) text += sixValues;
  for (; count < values; ++count) text += "0,";
  return text + "0]}";
}

// As large as a valid reply gets: 1,000 items with every field, and 500 sync ids in each list.
std::string largestValidReply() {
  nlohmann::ordered_json items = nlohmann::ordered_json::array();
  for (int i = 0; i < 1000; ++i) {
    // The index is padded with zeros to 12 digits, so item 7 ends in 000000000007 and every id is
    // distinct and equally long.
    nlohmann::ordered_json item =
        RemoteReminderDto{
            .syncId = QStringLiteral("3f2b8c1e-0000-4000-8000-%1").arg(i, 12, 10, QChar('0')),
            .text = QStringLiteral("Позвонить в банк насчёт карты %1").arg(i),
            .origin = QStringLiteral("bot"),
            .originUrl = QStringLiteral("https://t.me/bot"),
            .dueAt = 1'767'225'600'000 + i,
            .status = ReminderStatus::sent,
            .nextNagAt = 1'767'225'900'000 + i,
            .nagCount = 2,
            .createdAt = 1'767'000'000'000,
            .updatedAt = 1'767'100'000'000 + i}
            .toJson();
    // toJson does not write "seq", so it is added here to give the item its eleventh field.
    item["seq"] = i;
    items.push_back(std::move(item));
  }
  nlohmann::ordered_json ids = nlohmann::ordered_json::array();
  for (int i = 0; i < 500; ++i) ids.push_back("id-" + std::to_string(i));
  // Each inner pair starts with a string, so nlohmann builds an object from the list rather than
  // an array. Both id lists hold the same 500 ids.
  return nlohmann::ordered_json{
      {"applied", ids}, {"rejected", ids}, {"items", items}, {"cursor", 1000}}
      .dump();
}

// Reads one item's JSON through the full reply path by wrapping it in a reply with nothing but
// "items".
RemoteReminderDto onlyItem(const std::string& item) {
  const auto items =
      SyncReply::parse(QByteArray::fromStdString(R"({"items":[)" + item + "]}")).items();
  // EXPECT rather than ASSERT, since ASSERT needs a function returning void. The test therefore
  // runs on after a wrong count, and the empty check below keeps front() from being called on an
  // empty list.
  EXPECT_EQ(items.size(), 1u);
  return items.empty() ? RemoteReminderDto{} : items.front();
}

TEST(RemoteReminderDtoTest, WritesAllTenKeysInWireOrder) {
  const RemoteReminderDto bare{.syncId = QStringLiteral("s1"),
                               .text = QStringLiteral("хлеб \"2\""),
                               .dueAt = 5,
                               .status = ReminderStatus::done,
                               .createdAt = 1,
                               .updatedAt = 2};
  // Comparing the dumped string checks key order as well as content. Unset optional fields must
  // appear as null rather than be left out, and Cyrillic stays as plain UTF-8 while the quotes are
  // escaped.
  EXPECT_EQ(bare.toJson().dump(),
            R"({"sync_id":"s1","text":"хлеб \"2\"","origin":null,"origin_url":null,"due_at":5,)"
            R"("status":"done","next_nag_at":null,"nag_count":0,"created_at":1,"updated_at":2})");

  RemoteReminderDto full = bare;
  full.origin = QStringLiteral("bot");
  full.originUrl = QStringLiteral("https://t.me/bot");
  full.nextNagAt = 1'767'225'600'123;
  full.nagCount = 3;
  EXPECT_EQ(full.toJson().dump(),
            R"({"sync_id":"s1","text":"хлеб \"2\"","origin":"bot","origin_url":"https://t.me/bot",)"
            R"("due_at":5,"status":"done","next_nag_at":1767225600123,"nag_count":3,)"
            R"("created_at":1,"updated_at":2})");
}

TEST(RemoteReminderDtoTest, WrittenItemsReadBackUnchanged) {
  // updatedAt is 2^53 + 1, the first whole number a double cannot hold: a reader going through
  // double would return 9007199254740992. The unset originUrl makes the trip as null, and dueAt
  // shows that negative times survive.
  const RemoteReminderDto item{.syncId = QStringLiteral("s1"),
                               .text = QStringLiteral("note 📝"),
                               .origin = QStringLiteral("bot"),
                               .dueAt = -5,
                               .status = ReminderStatus::note,
                               .nextNagAt = 9,
                               .nagCount = 1,
                               .createdAt = 1,
                               .updatedAt = 9'007'199'254'740'993};
  EXPECT_EQ(onlyItem(item.toJson().dump()), item);
}

TEST(SyncRequestTest, BodyCarriesTheCursorAndTheChangesEvenWhenEmpty) {
  EXPECT_EQ(SyncRequest::encodeBody(0, {}), R"({"cursor":0,"changes":[]})");
  const RemoteReminderDto one{.syncId = QStringLiteral("a"), .createdAt = 1, .updatedAt = 1};
  // The same item is passed twice and must be written twice: changes with equal ids are not
  // merged.
  EXPECT_EQ(
      SyncRequest::encodeBody(17, {one, one}).toStdString(),
      "{\"cursor\":17,\"changes\":[" + one.toJson().dump() + "," + one.toJson().dump() + "]}");
}

TEST(SyncRequestTest, ABrokenSurrogateInATextStillEncodes) {
  // 0xD800 is the first half of a surrogate pair with no second half, so it has no valid UTF-8
  // form, and nlohmann's default dump throws on invalid UTF-8.
  const RemoteReminderDto broken{.syncId = QStringLiteral("a"),
                                 .text = QStringLiteral("x") + QChar(0xD800) + QStringLiteral("y")};
  const QByteArray body = SyncRequest::encodeBody(0, {broken});
  // Only validity is checked, not what stands in for the broken character. accept reports bad JSON
  // as false instead of throwing.
  EXPECT_TRUE(nlohmann::json::accept(body.toStdString())) << body.toStdString();
}

TEST(SyncRequestTest, EndpointDropsSpacesAndTrailingSlashes) {
  // The server's own path is kept, so a base ending in /sync gives /sync/v1/sync. In the second
  // row the spaces follow the slashes, so they have to go first or the slashes would not be at the
  // end.
  const std::pair<const char*, const char*> cases[] = {
      {"https://sync.example.org/sync", "https://sync.example.org/sync/v1/sync"},
      {"  https://sync.example.org/sync///  ", "https://sync.example.org/sync/v1/sync"},
      {"http://127.0.0.1:8080/", "http://127.0.0.1:8080/v1/sync"},
  };
  for (const auto& [server, endpoint] : cases) {
    EXPECT_EQ(SyncRequest::endpointFor(QString::fromUtf8(server)).toString(),
              QString::fromUtf8(endpoint))
        << server;
  }
}

TEST(SyncReplyTest, ItemsReadByTheWireRules) {
  // The four fields an item cannot do without; the rest fall back to their defaults.
  const std::string required = R"("sync_id":"s","due_at":10,"created_at":1,"updated_at":2)";
  const RemoteReminderDto minimal{
      .syncId = QStringLiteral("s"), .dueAt = 10, .createdAt = 1, .updatedAt = 2};
  RemoteReminderDto full = minimal;
  full.text = QStringLiteral("t");
  full.origin = QStringLiteral("o");
  full.originUrl = QStringLiteral("u");
  full.status = ReminderStatus::sent;
  full.nextNagAt = 7;
  full.nagCount = 4;
  // Takes the item by value, so a row changes its own copy and minimal stays as it is for the
  // others.
  auto with = [&](RemoteReminderDto dto, auto change) {
    change(dto);
    return dto;
  };
  // A null optional field reads like an absent one. Status names are matched by exact case, and an
  // unknown one such as "Done" or "archived" gives the default status instead of an error.
  const std::pair<std::string, RemoteReminderDto> cases[] = {
      {"{" + required + "}", minimal},
      // Keys in any order; "seq" is accepted and dropped.
      {R"({"updated_at":2,"nag_count":4,"next_nag_at":7,"status":"sent","origin_url":"u",)"
       R"("origin":"o","text":"t","created_at":1,"due_at":10,"sync_id":"s","seq":99})",
       full},
      {R"({"text":null,"origin":null,"origin_url":null,"status":null,"next_nag_at":null,)"
       R"("nag_count":null,"seq":null,)" +
           required + "}",
       minimal},
      {"{" + required + R"(,"status":"Done"})", minimal},
      {"{" + required + R"(,"status":"archived"})", minimal},
      {"{" + required + R"(,"status":"cancelled"})",
       with(minimal, [](auto& d) { d.status = ReminderStatus::cancelled; })},
      {R"({"sync_id":"s","due_at":17.9,"created_at":1.0,"updated_at":2.5,"nag_count":2.99,)"
       R"("next_nag_at":-0.5,"seq":3.5})",
       with(minimal,
            [](auto& d) {
              // Fractions are cut toward zero: 17.9 gives 17, 2.99 gives 2, and -0.5 gives 0 where
              // rounding down would give -1. The 2.5 for updated_at becomes 2, which minimal
              // already holds.
              d.dueAt = 17;
              d.nagCount = 2;
              d.nextNagAt = 0;
            })},
      {R"({"sync_id":"s","due_at":-9223372036854775808,"created_at":1,)"
       R"("updated_at":9223372036854775807})",
       with(minimal,
            [](auto& d) {
              // Both ends of the 64-bit range must read exactly. Through a double, the upper one
              // would round to 2^63 and no longer fit.
              d.dueAt = std::numeric_limits<qint64>::min();
              d.updatedAt = std::numeric_limits<qint64>::max();
            })},
  };
  for (const auto& [item, expected] : cases) {
    EXPECT_EQ(onlyItem(item), expected) << item;
  }
}

TEST(SyncReplyTest, AnyBrokenRuleFailsTheWholeReply) {
  const std::string tail = R"("created_at":1,"updated_at":2)";
  auto item = [&](const std::string& fields) { return R"({"items":[)" + fields + "]}"; };
  // Error texts name the exact place, with list positions counted from zero, as in
  // "items[1].due_at". A null reply is refused although null parts are allowed.
  // 9223372036854775808 is one past the largest qint64. The million open brackets never close, yet
  // the depth error is expected, so depth has to be judged before the JSON is found incomplete.
  const std::pair<std::string, const char*> cases[] = {
      {"", "Sync response is not valid JSON"},
      {"<html>bad gateway</html>", "Sync response is not valid JSON"},
      {"{} {}", "Sync response is not valid JSON"},
      {"{\"applied\":[\"\xff\"]}", "Sync response is not valid JSON"},
      {R"({"applied":["\ud800"]})", "Sync response is not valid JSON"},
      {"[]", "Sync response is not a JSON object"},
      {"null", "Sync response is not a JSON object"},
      {R"({"cursor":"5"})", R"(Sync response field "cursor" is not a number)"},
      {R"({"cursor":1e19})", R"(Sync response field "cursor" is out of range)"},
      {R"({"cursor":9223372036854775808})", R"(Sync response field "cursor" is out of range)"},
      {R"({"applied":"a"})", R"(Sync response field "applied" is not a list)"},
      {R"({"rejected":["a",5]})", R"(Sync response field "rejected[1]" is not a string)"},
      {R"({"items":{}})", R"(Sync response field "items" is not a list)"},
      {R"({"items":[5]})", R"(Sync response field "items[0]" is not an object)"},
      {item(R"({"due_at":1,)" + tail + "}"),
       R"(Sync response field "items[0].sync_id" is missing)"},
      {item(R"({"sync_id":null,"due_at":1,)" + tail + "}"),
       R"(Sync response field "items[0].sync_id" is missing)"},
      {item(R"({"sync_id":7,"due_at":1,)" + tail + "}"),
       R"(Sync response field "items[0].sync_id" is not a string)"},
      {item(R"({"sync_id":"s","due_at":"1",)" + tail + "}"),
       R"(Sync response field "items[0].due_at" is not a number)"},
      {item(R"({"sync_id":"s","due_at":1,"updated_at":2})"),
       R"(Sync response field "items[0].created_at" is missing)"},
      {item(R"({"sync_id":"s","due_at":1,"created_at":1,"updated_at":true})"),
       R"(Sync response field "items[0].updated_at" is not a number)"},
      {item(R"({"sync_id":"s","due_at":1,"text":5,)" + tail + "}"),
       R"(Sync response field "items[0].text" is not a string)"},
      {item(R"({"sync_id":"s","due_at":1,"origin":7,)" + tail + "}"),
       R"(Sync response field "items[0].origin" is not a string)"},
      {item(R"({"sync_id":"s","due_at":1,"origin_url":[],)" + tail + "}"),
       R"(Sync response field "items[0].origin_url" is not a string)"},
      {item(R"({"sync_id":"s","due_at":1,"status":1,)" + tail + "}"),
       R"(Sync response field "items[0].status" is not a string)"},
      {item(R"({"sync_id":"s","due_at":1,"next_nag_at":"x",)" + tail + "}"),
       R"(Sync response field "items[0].next_nag_at" is not a number)"},
      {item(R"({"sync_id":"s","due_at":1,"nag_count":"1",)" + tail + "}"),
       R"(Sync response field "items[0].nag_count" is not a number)"},
      {item(R"({"sync_id":"s","due_at":1,"seq":"1",)" + tail + "}"),
       R"(Sync response field "items[0].seq" is not a number)"},
      {item(R"({"sync_id":"s","due_at":-1e300,)" + tail + "}"),
       R"(Sync response field "items[0].due_at" is out of range)"},
      {R"({"items":[{"sync_id":"a","due_at":1,)" + tail + R"(},{"sync_id":"b",)" + tail + "}]}",
       R"(Sync response field "items[1].due_at" is missing)"},
      {std::string(SyncReply::kMaxDepth + 1, '[') + std::string(SyncReply::kMaxDepth + 1, ']'),
       "Sync response is nested too deeply"},
      {std::string(1'000'000, '['), "Sync response is nested too deeply"},
      {replyOfValues(SyncReply::kMaxValues + 1), "Sync response holds too many values"},
  };
  for (const auto& [body, error] : cases) {
    // The body is cut to 80 bytes in the message because one row is a million characters long.
    EXPECT_EQ(readFailure(body), QString::fromUtf8(error)) << body.substr(0, 80);
  }
}

// Nesting is counted outside strings only, and values as the parser builds them, each up to
// its limit itself; the largest valid reply and the shapes that were slow to parse (a hundred
// thousand values in one array or object) still read.
TEST(SyncReplyTest, LimitsAndLargeShapes) {
  // The outer object is one level, so depth - 1 arrays follow: 3 gives {"other":[[]]}. The depth
  // must be at least 2, as 1 would leave the key without a value.
  const auto nested = [](int depth) {
    return R"({"other":)" + std::string(depth - 1, '[') + std::string(depth - 1, ']') + "}";
  };
  EXPECT_NO_THROW(SyncReply::parse(QByteArray::fromStdString(nested(SyncReply::kMaxDepth))));
  EXPECT_EQ(readFailure(nested(SyncReply::kMaxDepth + 1)),
            QStringLiteral("Sync response is nested too deeply"));
  // The first string holds an escaped quote that does not end it. The second ends in an escaped
  // backslash, so the quote after it does close the string. A scanner that mixes these up would
  // count brackets inside text or miss the real closing ones.
  const std::string bracketsInStrings =
      R"({"applied":[")" + std::string(100, '[') + R"(\"[[[", "{{{\\"],"cursor":3})";
  EXPECT_EQ(SyncReply::parse(QByteArray::fromStdString(bracketsInStrings)).cursor(), 3);
  EXPECT_EQ(readFailure(replyOfValues(SyncReply::kMaxValues)), std::nullopt);

  const SyncReply largest = SyncReply::parse(QByteArray::fromStdString(largestValidReply()));
  EXPECT_EQ(largest.items().size(), 1000u);
  // The 500 ids in "applied" come again in "rejected", so 1,000 shows that acknowledged() keeps
  // duplicates.
  EXPECT_EQ(largest.acknowledged().size(), 1000u);

  std::string manyObjects = R"({"other":[{})";
  std::string manyKeys = R"({"other":{"k0":{})";
  // Starts at 1 because both texts already hold their first element. Each reply ends up with
  // 100,003 values: the elements, their container, the outer object and the cursor. Setting
  // kMaxValues below that makes these two checks fail.
  for (int i = 1; i < 100'000; ++i) {
    manyObjects += ",{}";
    manyKeys += ",\"k" + std::to_string(i) + "\":{}";
  }
  EXPECT_NO_THROW(SyncReply::parse(QByteArray::fromStdString(manyObjects + "],\"cursor\":1}")));
  EXPECT_NO_THROW(SyncReply::parse(QByteArray::fromStdString(manyKeys + "},\"cursor\":1}")));
}

TEST(SyncReplyTest, EmptyAndNullPartsReadAsNothing) {
  // Covers absent, null and empty parts. The third body also has an unknown key with nested
  // content, which must be ignored.
  for (const char* body : {"{}", R"({"applied":null,"rejected":null,"items":null,"cursor":null})",
                           R"({"applied":[],"rejected":[],"items":[],"other":{"x":[[1]]}})"}) {
    const SyncReply reply = SyncReply::parse(body);
    // A missing cursor reads as no value, which callers can tell from a cursor of 0.
    EXPECT_EQ(reply.cursor(), std::nullopt) << body;
    EXPECT_TRUE(reply.acknowledged().empty()) << body;
    EXPECT_TRUE(reply.items().empty()) << body;
  }
  const SyncReply reply =
      SyncReply::parse(R"({"applied":["a","b"],"rejected":["c"],"cursor":17.9})");
  // Applied ids come first, then rejected ones, each list in its own order.
  EXPECT_EQ(reply.acknowledged(), (std::vector<QString>{"a", "b", "c"}));
  EXPECT_EQ(reply.cursor(), 17);
}

TEST(SyncFailureTest, StatusTexts) {
  const QString longBody = QString(150, QLatin1Char('x')) + QString(150, QLatin1Char('y'));
  // U+1F4DD takes two UTF-16 units; the cut must not leave half of it.
  const QString pairAtCut = QString(119, QLatin1Char('z')) + QStringLiteral("📝 tail");
  // "unlinked" needs both status 401 and that word in the body, in upper or lower case; the same
  // word under 403 is an ordinary HTTP error. Bodies are cut to 120 UTF-16 units, but the pair at
  // units 119 and 120 would be split, so 119 are kept. An empty body still leaves the space after
  // the colon, and "%1 %2" must come through without being filled in as placeholders.
  const std::tuple<int, QString, QString> cases[] = {
      {401, QStringLiteral("Key UNLINKED"), QStringLiteral("unlinked")},
      {401, QStringLiteral("bad key"), QStringLiteral("HTTP 401: bad key")},
      {403, QStringLiteral("unlinked"), QStringLiteral("HTTP 403: unlinked")},
      {500, longBody, QStringLiteral("HTTP 500: ") + longBody.left(120)},
      {502, QString(), QStringLiteral("HTTP 502: ")},
      {500, pairAtCut, QStringLiteral("HTTP 500: ") + pairAtCut.left(119)},
      {500, QStringLiteral("%1 %2"), QStringLiteral("HTTP 500: %1 %2")},
  };
  for (const auto& [status, body, text] : cases) {
    EXPECT_EQ(SyncFailure::errorText(SyncFailure::forStatus(status, body.toUtf8())), text)
        << status;
  }
  // Malformed bytes in an error body are replaced, not refused.
  EXPECT_EQ(SyncFailure::errorText(SyncFailure::forStatus(500,
                                                          "a\xff"
                                                          "b")),
            QStringLiteral("HTTP 500: a\uFFFDb"));
}

TEST(SyncFailureTest, ALeadingExceptionWordIsDropped) {
  // errorText also takes ordinary standard exceptions. The word is removed only at the very start,
  // so the text in the next check stays whole.
  EXPECT_EQ(SyncFailure::errorText(std::runtime_error("Exception: disk full")), "disk full");
  EXPECT_EQ(SyncFailure::errorText(std::runtime_error("Bad Exception: x")), "Bad Exception: x");
}

TEST(SyncKeyTest, GeneratedKeysAreLongRandomAndUrlSafe) {
  // The prefix is followed by exactly 32 characters from a 64-character alphabet that needs no
  // escaping in a URL.
  static const QRegularExpression shape(QStringLiteral("^tkv_[A-Za-z0-9_-]{32}$"));
  QSet<QString> keys;
  for (int i = 0; i < 50; ++i) {
    const QString key = SyncService::generateSyncKey();
    EXPECT_TRUE(shape.match(key).hasMatch()) << key.toStdString();
    keys.insert(key);
  }
  // The set drops repeats, so a size of 50 means that no two generated keys were equal.
  EXPECT_EQ(keys.size(), 50);
}

}  // namespace
}  // namespace tickvale
