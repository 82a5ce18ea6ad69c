/*
 * Runs a sync server on a new database and checks its replies and stored items as devices see them
 * over HTTP, once on SQLite and once on PostgreSQL. Typically a test writes an account straight
 * into the database through link(), then makes one or more clients with that key. One uploads with
 * exchange(cursor, changes), and the result is read back from cursor 0 through pages() or
 * everything(). The numbers an account gives its changes tie the tests together: they order the
 * items, and the cursor a device sends says up to which number it has read.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "backend_fixture.h"
#include "in_process_server.h"
#include "raw_connection.h"
#include "storage/account_directory.h"
#include "storage/sync_ledger.h"
#include "sync_client.h"

namespace tickvale::syncd::testing {
namespace {

using nlohmann::json;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::StartsWith;

// The real server on a new database of the run's kind, with helpers for linked devices.
class ProtocolTest : public BackendTest {
 protected:
  // The first call decides the mode: a later call with another argument gets the server that
  // already exists. link() and device() call it without the argument, so a test wanting open
  // registration would have to call server(true) before them.
  InProcessServer& server(bool openRegistration = false) {
    if (!_server) _server = std::make_unique<InProcessServer>(freshStorage(), openRegistration);
    return *_server;
  }

  // A device of a new account linked the way the operator links one.
  SyncClient linkedDevice() { return device(link(freshKey())); }

  // Writes the account through the server's own pool, not over HTTP, because with registration
  // closed a key must be known before its device first calls. The key is returned so that the call
  // can be nested, as linkedDevice() does.
  std::string link(const std::string& key) {
    const ConnectionPool::Lease connection = server().pool().lease();
    AccountDirectory(*connection).link(AccountKey::fromKey(key));
    return key;
  }

  // Two clients made from one key act as two devices of the same account.
  SyncClient device(const std::string& key) { return SyncClient(server().port(), key); }

  // One reply's items with the cursor that came with them, so that a test can compare the cursor
  // with the page's last number.
  struct Page {
    std::vector<json> items;
    std::int64_t cursor = 0;
  };

  // The account's pages as a device that follows the cursor from 0 reads them, up to the first
  // empty one.
  std::vector<Page> pages(SyncClient& device) {
    std::vector<Page> pages;
    std::int64_t cursor = 0;
    // The bound ends the walk even if the cursor stood still and the same items came again and
    // again.
    for (int page = 0; page < 100; ++page) {
      const SyncReply reply = device.exchange(cursor, {});
      EXPECT_EQ(reply.status, 200) << reply.body;
      // The status is tested first because "items" may be read only from a reply that holds it: []
      // on a const json has no answer for a missing key.
      if (reply.status != 200 || reply.json["items"].empty()) break;
      // Taken from the reply and not counted from the items, so a wrong cursor shows up as missing
      // or repeated items.
      cursor = reply.json["cursor"];
      pages.push_back(Page{.items = reply.json["items"], .cursor = cursor});
    }
    return pages;
  }

  // Everything the account holds, read page by page from cursor 0 by another device.
  std::vector<json> everything(SyncClient& device) {
    std::vector<json> items;
    for (const Page& page : pages(device)) {
      items.insert(items.end(), page.items.begin(), page.items.end());
    }
    return items;
  }

  // Stores reminders with these texts as a server without field limits did, each under the
  // account's next number.
  void storeUnchecked(const std::string& key, const std::vector<std::string>& texts) {
    // last_seq is read at the start and written back at the end, so no device may write to the
    // account in between.
    const ConnectionPool::Lease connection = server().pool().lease();
    const std::vector<SqlRow> account = connection->run(
        "SELECT id, last_seq FROM accounts WHERE key_hash = $1", {AccountKey::fromKey(key).hash()});
    // The key must be linked already: without an account row, at(0) throws.
    const std::int64_t id = account.at(0).integer(0);
    std::int64_t seq = account.at(0).integer(1);
    for (const std::string& text : texts) {
      // Counted up before use: on a new account last_seq is 0 and the first text gets number 1.
      ++seq;
      // The number is part of the sync_id, so equal texts still become separate reminders, such as
      // "unchecked-1" and "unchecked-4".
      connection->run(
          "INSERT INTO reminders (account_id, sync_id, seq, text, due_at, status, nag_count,"
          " created_at, updated_at) VALUES ($1, $2, $3, $4, 1, 'scheduled', 0, 1, 1)",
          {id, "unchecked-" + std::to_string(seq), seq, text});
    }
    // Keeps the account's counter level with its newest row: five texts on a new account leave
    // both at 5.
    connection->run("UPDATE accounts SET last_seq = $2 WHERE id = $1", {id, seq});
  }

 private:
  // Destroyed with the fixture, before the members of BackendTest itself.
  std::unique_ptr<InProcessServer> _server;
};

TEST_P(ProtocolTest, AFirstSyncStoresTheChangesAndTheOtherDeviceReceivesThem) {
  const std::string key = link(freshKey());
  SyncClient laptop = device(key);
  SyncClient desktop = device(key);
  json bread = change("id-bread", 1000, "bread");
  bread["origin"] = "telegram";
  bread["next_nag_at"] = 1'800'000'100'000;
  const json milk = change("id-milk", 1001, "milk");

  const SyncReply upload = laptop.exchange(0, {bread, milk});
  ASSERT_EQ(upload.status, 200) << upload.body;
  // ElementsAre also checks the order: the ids are answered in the order of the upload.
  EXPECT_THAT(upload.json["applied"], ElementsAre("id-bread", "id-milk"));
  EXPECT_TRUE(upload.json["rejected"].empty());
  EXPECT_TRUE(upload.json["items"].empty()) << "the device's own changes are not echoed";
  // The two changes took numbers 1 and 2. The cursor moves past them although no items are sent,
  // so the laptop need not fetch its own changes later.
  EXPECT_EQ(upload.json["cursor"], 2);

  // The app's default address ends in "/sync": that path serves the same accounts.
  const SyncReply download = desktop.exchange(0, {}, "/sync/v1/sync");
  ASSERT_EQ(download.status, 200) << download.body;
  // Whole objects are compared: each field must come back as it was sent, with seq as the one
  // addition.
  json expectedBread = bread;
  expectedBread["seq"] = 1;
  json expectedMilk = milk;
  expectedMilk["seq"] = 2;
  EXPECT_THAT(download.json["items"], ElementsAre(expectedBread, expectedMilk));
  EXPECT_EQ(download.json["cursor"], 2);

  // A cursor equal to the newest number yields nothing and comes back unchanged.
  const SyncReply again = desktop.exchange(2, {});
  EXPECT_TRUE(again.json["items"].empty());
  EXPECT_EQ(again.json["cursor"], 2);
}

TEST_P(ProtocolTest, AChangeWinsWhenItIsAtLeastAsNewAsTheStoredCopy) {
  struct Case {
    std::int64_t updatedAt;
    bool applied;
  };
  const std::int64_t stored = 5000;
  // The middle case settles the tie. Against a copy stored at 5000, a change of 4999 is rejected,
  // while 5000 and 5001 both replace it.
  const std::vector<Case> cases{{stored - 1, false}, {stored, true}, {stored + 1, true}};
  SyncClient laptop = linkedDevice();
  for (std::size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(cases[i].updatedAt);
    // Each case has an id of its own, so no case meets a copy left by an earlier one.
    const std::string id = "id-" + std::to_string(i);
    ASSERT_EQ(laptop.exchange(0, {change(id, stored, "first")}).status, 200);
    const SyncReply reply = laptop.exchange(0, {change(id, cases[i].updatedAt, "second")});
    ASSERT_EQ(reply.status, 200) << reply.body;
    EXPECT_EQ(reply.json["applied"], cases[i].applied ? json::array({id}) : json::array());
    EXPECT_EQ(reply.json["rejected"], cases[i].applied ? json::array() : json::array({id}));
  }
  // Here the laptop does receive its own changes: they are left out only of the reply to the
  // exchange that uploads them. The rejected "second" of the first case must have left "first" in
  // place.
  std::vector<std::string> texts;
  for (const json& item : everything(laptop)) texts.push_back(item["text"]);
  EXPECT_THAT(texts, ElementsAre("first", "second", "second"));
}

TEST_P(ProtocolTest, RepliesPageThroughMoreThanAThousandItems) {
  const std::string key = link(freshKey());
  SyncClient laptop = device(key);
  SyncClient desktop = device(key);
  int next = 0;
  // Split into three uploads because a request may carry at most 500 changes.
  for (const int count : {500, 500, 200}) {
    std::vector<json> changes;
    // next runs on across the uploads, giving id-0 to id-1199. Numbers start at 1, so id-1000 has
    // number 1001 and opens the second page.
    for (int i = 0; i < count; ++i, ++next)
      changes.push_back(change("id-" + std::to_string(next), next));
    ASSERT_EQ(laptop.exchange(0, changes).status, 200);
  }

  // These items are small, so it is the count of 1000 that ends the page here, not the size in
  // bytes.
  const SyncReply first = desktop.exchange(0, {});
  ASSERT_EQ(first.json["items"].size(), 1000u);
  EXPECT_EQ(first.json["items"][0]["seq"], 1);
  EXPECT_EQ(first.json["items"][999]["seq"], 1000);
  EXPECT_EQ(first.json["cursor"], 1000);
  // The cursor is the last number already read, and the reply starts with the one after it.
  const SyncReply second = desktop.exchange(1000, {});
  ASSERT_EQ(second.json["items"].size(), 200u);
  EXPECT_EQ(second.json["items"][0]["sync_id"], "id-1000");
  EXPECT_EQ(second.json["cursor"], 1200);
  EXPECT_TRUE(desktop.exchange(1200, {}).json["items"].empty());
}

TEST_P(ProtocolTest, AChangeOverAFieldLimitIsRejectedAloneWhileTheOthersApply) {
  struct Case {
    const char* name;
    const char* field;
    std::string value;
    bool applied;
  };
  // Both helpers return exactly the given number of bytes. endingInEuro(kText + 1) is kText - 2
  // times "a" and one "€": only kText - 1 letters, yet one byte too long. It needs at least 3
  // bytes, as the subtraction is unsigned.
  const auto letters = [](std::size_t bytes) { return std::string(bytes, 'a'); };
  // "€" takes three bytes: ending in one, a field crosses its limit inside the letter.
  const auto endingInEuro = [](std::size_t bytes) { return std::string(bytes - 3, 'a') + "€"; };
  // Grows by three bytes until it is over the limit, so it ends one to three bytes above it with
  // about a third as many letters. A limit that counted letters would let it through.
  std::string euros;
  while (euros.size() <= ReminderRecord::kMaxTextBytes) euros += "€";
  constexpr std::size_t kText = ReminderRecord::kMaxTextBytes;
  constexpr std::size_t kOrigin = ReminderRecord::kMaxOriginBytes;
  constexpr std::size_t kUrl = ReminderRecord::kMaxOriginUrlBytes;
  const std::vector<Case> cases{
      {"text at the limit", "text", letters(kText), true},
      {"text a byte over", "text", letters(kText + 1), false},
      {"text ending in a letter of three bytes at the limit", "text", endingInEuro(kText), true},
      {"text whose last letter ends a byte over", "text", endingInEuro(kText + 1), false},
      {"text of fewer letters than the limit but more bytes", "text", euros, false},
      {"origin at the limit", "origin", endingInEuro(kOrigin), true},
      {"origin a byte over", "origin", letters(kOrigin + 1), false},
      {"origin URL at the limit", "origin_url", endingInEuro(kUrl), true},
      {"origin URL a byte over", "origin_url", endingInEuro(kUrl + 1), false},
  };
  const std::string key = link(freshKey());
  SyncClient laptop = device(key);
  // The ids expected in the account, in the order in which they were applied.
  std::vector<std::string> stored;
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(c.name);
    const std::string id = "id-" + std::to_string(i);
    json tested = change(id, 1);
    tested[c.field] = c.value;
    const std::string beside = "beside-" + std::to_string(i);
    // The plain change travels in the same request, which shows that a rejection does not spread
    // to its neighbour.
    const SyncReply reply = laptop.exchange(0, {tested, change(beside, 1)});
    // Only the start of the body is printed, to keep a failure message short.
    ASSERT_EQ(reply.status, 200) << reply.body.substr(0, 200);
    if (c.applied) {
      EXPECT_THAT(reply.json["applied"], ElementsAre(id, beside));
      EXPECT_TRUE(reply.json["rejected"].empty());
      stored.push_back(id);
    } else {
      EXPECT_THAT(reply.json["applied"], ElementsAre(beside));
      EXPECT_THAT(reply.json["rejected"], ElementsAre(id));
    }
    stored.push_back(beside);
  }

  SyncClient desktop = device(key);
  std::vector<std::string> ids;
  // Counts along with the items over all pages, so the numbers must run 1, 2, 3 without a gap.
  std::int64_t seq = 0;
  for (const json& item : everything(desktop)) {
    ids.push_back(item["sync_id"]);
    EXPECT_EQ(item["seq"], ++seq) << "a rejected change takes no number";
    const std::string id = item["sync_id"];
    // Leads from an item back to its case: "id-7" gives "7" and so cases[7]. The "beside-" items
    // have no case to compare with.
    if (id.starts_with("id-")) {
      const Case& c = cases[std::stoul(id.substr(3))];
      EXPECT_EQ(item[c.field], c.value) << c.name;
    }
  }
  EXPECT_EQ(ids, stored);
}

TEST_P(ProtocolTest, RepliesPageByTheSizeOfTheirItemsAndTheCursorWalksEveryItemOnce) {
  // Texts at the limit of letters of three bytes and quotes, whose JSON is larger than both
  // their letters and their bytes.
  std::string text;
  while (text.size() + 4 <= ReminderRecord::kMaxTextBytes) text += "€\"";
  const std::string key = link(freshKey());
  SyncClient laptop = device(key);
  constexpr int kReminders = 1000;
  // Two uploads of 500, the most that one request may carry.
  for (int batch = 0; batch < kReminders / 500; ++batch) {
    std::vector<json> changes;
    for (int i = 0; i < 500; ++i) {
      changes.push_back(change("id-" + std::to_string(batch * 500 + i), 1, text));
    }
    const SyncReply upload = laptop.exchange(0, changes);
    ASSERT_EQ(upload.status, 200) << upload.body.substr(0, 200);
    ASSERT_EQ(upload.json["applied"].size(), 500u);
  }

  SyncClient desktop = device(key);
  const std::vector<Page> read = pages(desktop);
  // By count alone, 1000 items would fit into one page. More than three pages show that the size
  // in bytes split them, and leave several page borders to check.
  ASSERT_GT(read.size(), 3u);
  // Measures an item as compact JSON, in which each quote in the text takes two bytes. The commas
  // and the rest of the reply around the items are not counted.
  const auto bytes = [](const json& item) { return item.dump().size(); };
  // Not reset between pages: an item skipped or sent twice at a page border breaks the count.
  std::int64_t seq = 0;
  for (std::size_t p = 0; p < read.size(); ++p) {
    SCOPED_TRACE("page " + std::to_string(p));
    std::size_t pageBytes = 0;
    for (const json& item : read[p].items) {
      pageBytes += bytes(item);
      EXPECT_EQ(item["seq"], ++seq);
      EXPECT_EQ(item["text"], text);
    }
    EXPECT_LE(pageBytes, SyncLedger::kMaxItemBytesPerReply);
    EXPECT_EQ(read[p].cursor, seq);
    // Pages must also be full: each one but the last has to go over the limit if the first item of
    // the next were added. front() is valid because pages() keeps no empty page.
    if (p + 1 < read.size()) {
      EXPECT_GT(pageBytes + bytes(read[p + 1].items.front()), SyncLedger::kMaxItemBytesPerReply)
          << "the next item would have fitted";
    }
  }
  EXPECT_EQ(seq, kReminders);
}

TEST_P(ProtocolTest, AnItemLargerThanAPageFromBeforeTheLimitsGoesAloneAndTheCursorPassesIt) {
  // The text alone is a byte over the page limit, so its item is too large whatever the other
  // fields add.
  const std::string huge(SyncLedger::kMaxItemBytesPerReply + 1, 'h');
  const std::string key = link(freshKey());
  storeUnchecked(key, {"small", huge, huge, "small", "small"});
  SyncClient laptop = device(key);
  const std::vector<Page> read = pages(laptop);
  // The text sizes page by page. Item 1 goes alone because item 2 does not fit beside it, items 2
  // and 3 each fill a reply, and items 4 and 5 share the last one. The cursors are therefore 1, 2,
  // 3 and 5.
  std::vector<std::vector<std::size_t>> textSizes;
  std::vector<std::int64_t> cursors;
  for (const Page& page : read) {
    textSizes.emplace_back();
    for (const json& item : page.items)
      textSizes.back().push_back(item["text"].get<std::string>().size());
    cursors.push_back(page.cursor);
  }
  const std::size_t h = huge.size();
  EXPECT_THAT(textSizes,
              ElementsAre(ElementsAre(5u), ElementsAre(h), ElementsAre(h), ElementsAre(5u, 5u)));
  EXPECT_THAT(cursors, ElementsAre(1, 2, 3, 5));
}

TEST_P(ProtocolTest, ABadRequestIsRefusedWholeWithTheFieldNamed) {
  struct Case {
    const char* name;
    std::string body;
    const char* error;
  };
  // Builds a request with a valid change first and the altered one second, which is why the
  // expected errors name changes[1]. The valid one must not be stored either, as the end of the
  // test checks.
  const auto withSecond = [](const char* key, const json& value) {
    json second = change("id-2", 1);
    if (value.is_discarded()) {
      second.erase(key);
    } else {
      second[key] = value;
    }
    return json{{"cursor", 0}, {"changes", json::array({change("id-1", 1), second})}}.dump();
  };
  // A discarded value marks a key to leave out. Unlike null or an empty string it cannot be meant
  // as a value to send.
  const json absent = json(json::value_t::discarded);
  json tooMany = json::array();
  // 501 changes, one more than a request may carry.
  for (int i = 0; i < 501; ++i) tooMany.push_back(change("id-" + std::to_string(i), 1));
  // The NUL case passes the length 3 because a plain literal would end at the NUL. The expected
  // errors are matched as parts of the message, so some give only its telling words.
  const std::vector<Case> cases{
      {"malformed", R"({"cursor": 0, "changes": [)", "not valid JSON"},
      {"not an object", "[]", "body is not an object"},
      {"due_at text", withSecond("due_at", "soon"), "changes[1].due_at is not a number"},
      {"sync_id absent", withSecond("sync_id", absent), "changes[1].sync_id is missing"},
      {"sync_id empty", withSecond("sync_id", ""), "changes[1].sync_id is empty"},
      {"text number", withSecond("text", 7), "changes[1].text is not a string"},
      {"origin list", withSecond("origin", json::array()), "changes[1].origin is not a string"},
      {"status number", withSecond("status", 1), "changes[1].status is not a string"},
      {"next_nag_at text", withSecond("next_nag_at", "x"), "changes[1].next_nag_at is not"},
      {"nag_count bool", withSecond("nag_count", true), "changes[1].nag_count is not a number"},
      {"created_at absent", withSecond("created_at", absent), "changes[1].created_at is missing"},
      {"updated_at huge", withSecond("updated_at", 1e30), "changes[1].updated_at is out of range"},
      {"NUL in text", withSecond("text", std::string("a\0b", 3)), "NUL"},
      {"change not an object", R"({"cursor": 0, "changes": [1]})", "changes[0] is not an object"},
      {"cursor absent", R"({"changes": []})", "cursor is missing"},
      {"cursor negative", R"({"cursor": -1, "changes": []})", "cursor is negative"},
      {"cursor fraction", R"({"cursor": 1.5, "changes": []})", "cursor is not a whole number"},
      {"changes absent", R"({"cursor": 0})", "changes is missing"},
      {"too deep", std::string(40, '[') + std::string(40, ']'), "nested too deeply"},
      {"too many values",
       json{{"cursor", 0}, {"changes", json::array()}, {"other", std::vector<int>(100'001)}}.dump(),
       "more than 100000 values"},
      {"too many changes", json{{"cursor", 0}, {"changes", tooMany}}.dump(), "more than 500"},
  };
  const std::string key = link(freshKey());
  SyncClient laptop = device(key);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Posted as text, since bodies that are malformed or lack a field cannot be made from a cursor
    // and a list of changes.
    const SyncReply reply = laptop.post("/v1/sync", c.body);
    EXPECT_EQ(reply.status, 400);
    // value() turns a missing "error" into an empty string, so the match fails instead of an
    // exception ending the test.
    EXPECT_THAT(reply.json.value("error", ""), HasSubstr(c.error));
  }
  SyncClient desktop = device(key);
  EXPECT_TRUE(everything(desktop).empty()) << "a valid change beside a bad one is not stored";
}

TEST_P(ProtocolTest, KeysTheServerDoesNotKnowAreUnlinked) {
  struct Case {
    const char* name;
    // nullopt sends no Authorization header at all.
    std::optional<std::string> authorization;
    bool openRegistration;
    int status;
  };
  const std::string wellFormed = "tkv_ABCDEFGHIJKLMNOPQRSTUVWXYZ-_0123";
  // The order matters: "and knows it afterwards" relies on the row before it having linked the
  // key. The 19 characters include the prefix: 4 for "tkv_" and 15 after it.
  const std::vector<Case> cases{
      {"unknown key", "Bearer " + freshKey(), false, 401},
      {"no header", std::nullopt, false, 401},
      {"other scheme", "Basic " + freshKey(), false, 401},
      {"open registration links a well-formed key", "Bearer " + wellFormed, true, 200},
      {"and knows it afterwards", "Bearer " + wellFormed, true, 200},
      {"19 characters", "Bearer tkv_0123456789abcde", true, 401},
      {"outside the key alphabet", "Bearer tkv_0123456789abcdef+/=", true, 401},
  };
  // Two servers with a database each, instead of server(), because the cases need both modes. They
  // outlive the loop, so a key linked by one case is still there for the next.
  InProcessServer closed(freshStorage(), false);
  InProcessServer open(freshStorage(), true);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A plain HTTP client, because the header itself varies here, up to leaving it out.
    httplib::Client http("127.0.0.1", c.openRegistration ? open.port() : closed.port());
    httplib::Headers headers;
    if (c.authorization) headers.emplace("Authorization", *c.authorization);
    const auto reply =
        http.Post("/v1/sync", headers, R"({"cursor":0,"changes":[]})", "application/json");
    // The result is empty when no response came, so this must hold before it is dereferenced.
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->status, c.status);
    if (c.status == 401) {
      EXPECT_THAT(reply->body, HasSubstr("unlinked"));
    }
  }
}

TEST_P(ProtocolTest, TwoAccountsHoldingTheSameSyncIdNeverSeeEachOther) {
  // Each call draws a new key, so these are two accounts on one server and in one database.
  SyncClient mine = linkedDevice();
  SyncClient theirs = linkedDevice();
  ASSERT_EQ(mine.exchange(0, {change("same-id", 2000, "mine")}).json["applied"],
            json::array({"same-id"}));
  // Older than mine: it would lose were the two accounts one.
  ASSERT_EQ(theirs.exchange(0, {change("same-id", 1000, "theirs")}).json["applied"],
            json::array({"same-id"}));

  const std::vector<json> myItems = everything(mine);
  const std::vector<json> theirItems = everything(theirs);
  ASSERT_EQ(myItems.size(), 1u);
  ASSERT_EQ(theirItems.size(), 1u);
  EXPECT_EQ(myItems[0]["text"], "mine");
  EXPECT_EQ(theirItems[0]["text"], "theirs");
}

TEST_P(ProtocolTest, ACursorPastTheAccountsSequenceStartsOver) {
  SyncClient laptop = linkedDevice();
  ASSERT_EQ(laptop.exchange(0, {change("a", 1), change("b", 1)}).status, 200);
  // The newest number is 2. Were 99 taken as it stands, no item would lie after it and the device
  // would receive nothing; instead it gets both items and a cursor that is valid again.
  const SyncReply reply = laptop.exchange(99, {});
  EXPECT_EQ(reply.json["items"].size(), 2u);
  EXPECT_EQ(reply.json["cursor"], 2);
}

TEST_P(ProtocolTest, ConcurrentExchangesOfOneAccountNeverShareOrSkipANumber) {
  constexpr int kDevices = 4;
  constexpr int kExchanges = 20;
  // Linking before the threads start also creates the server. The threads call server() through
  // device(), and by then it only returns what exists.
  const std::string key = link(freshKey());
  std::vector<std::thread> devices;
  // One slot per thread: each thread changes only its own, so no lock is needed.
  std::vector<int> failures(kDevices, 0);
  for (int d = 0; d < kDevices; ++d) {
    // d is copied because the loop goes on changing it. The rest is captured by reference and
    // lives until the threads are joined.
    devices.emplace_back([&, d] {
      SyncClient client = device(key);
      for (int e = 0; e < kExchanges; ++e) {
        // Device and round make the ids unique, such as "2-7a" and "2-7b", so no change replaces
        // another.
        const std::string id = std::to_string(d) + "-" + std::to_string(e);
        if (client.exchange(0, {change(id + "a", 1), change(id + "b", 1)}).status != 200) {
          ++failures[d];
        }
      }
    });
  }
  // Joined before failures is read, so the threads' counts are complete and visible here.
  for (std::thread& thread : devices) thread.join();
  EXPECT_THAT(failures, ::testing::Each(0));

  SyncClient reader = device(key);
  std::set<std::int64_t> seqs;
  std::set<std::string> ids;
  for (const json& item : everything(reader)) {
    seqs.insert(item["seq"].get<std::int64_t>());
    ids.insert(item["sync_id"].get<std::string>());
  }
  // 4 devices, 20 exchanges and 2 changes make 160. A set drops duplicates, so 160 different
  // numbers with 1 as the lowest and 160 as the highest leave no room for a shared or a skipped
  // one.
  constexpr std::size_t kChanges = kDevices * kExchanges * 2;
  EXPECT_EQ(ids.size(), kChanges);
  EXPECT_EQ(seqs.size(), kChanges);
  EXPECT_EQ(*seqs.begin(), 1);
  EXPECT_EQ(*seqs.rbegin(), static_cast<std::int64_t>(kChanges));
}

TEST_P(ProtocolTest, RoutesMethodsAndLimitsAnswerAsHttpExpects) {
  struct Case {
    const char* method;
    const char* path;
    int status;
  };
  // A known path with the wrong method answers 405 and an unknown path 404. The sync path is also
  // served under "/sync", but not under just any prefix.
  const std::vector<Case> cases{
      {"GET", "/healthz", 200}, {"HEAD", "/healthz", 200},     {"POST", "/healthz", 405},
      {"GET", "/v1/sync", 405}, {"PUT", "/sync/v1/sync", 405}, {"DELETE", "/v1/sync", 405},
      {"GET", "/", 404},        {"GET", "/v2/sync", 404},      {"POST", "/other/v1/sync", 404},
  };
  // The device is linked, so an unknown key cannot be what decides these answers.
  SyncClient client = linkedDevice();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.method) + " " + c.path);
    EXPECT_EQ(client.send(c.method, c.path).status, c.status);
  }
  EXPECT_THAT(client.send("GET", "/nowhere").json.value("error", ""), HasSubstr("not found"));

  // Bodies are refused from the headers alone, before a byte of them is sent, and the
  // connection ends with the answer.
  const std::string post = "POST /v1/sync HTTP/1.1\r\nHost: 127.0.0.1\r\n";
  // One byte over the body limit gives 413. A chunked body, or a head with no length at all, gives
  // 411.
  const std::vector<std::pair<std::string, const char*>> refusedHeads{
      {"Content-Length: " + std::to_string(SyncHttpServer::kMaxBodyBytes + 1) + "\r\n",
       "HTTP/1.1 413"},
      {"Transfer-Encoding: chunked\r\n", "HTTP/1.1 411"},
      {"", "HTTP/1.1 411"},
  };
  for (const auto& [head, status] : refusedHeads) {
    SCOPED_TRACE(head);
    RawConnection refused(server().port());
    // The last empty line ends the head and no body follows, so a server that waited for the body
    // first would not answer.
    ASSERT_TRUE(refused.send(post + head + "\r\n"));
    EXPECT_THAT(refused.receiveAll(), StartsWith(status));
  }
}

// Runs each test of the fixture once per backend, with backendName supplying the suffix of the
// test's name.
INSTANTIATE_TEST_SUITE_P(Backends, ProtocolTest,
                         ::testing::Values(Backend::sqlite, Backend::postgres), backendName);

}  // namespace
}  // namespace tickvale::syncd::testing
