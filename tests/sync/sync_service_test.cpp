#include <QTcpServer>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "await_task.h"
#include "core/sync/sync_failure.h"
#include "sync_fixture.h"

namespace tickvale::testing {
namespace {

using nlohmann::json;

constexpr const char* kKey = "tkv_0123456789abcdefghijklmnopqrstuv";
// Generous, so that a loaded machine never turns an answer into a time-out.
constexpr SyncLimits kPatient{.exchange = 10s};
// Long enough for every quick answer of the fault table, short enough to wait for a time-out.
constexpr SyncLimits kImpatient{.exchange = 2s};

std::string syncIdOf(const Reminder& reminder) { return reminder.syncId.toStdString(); }

json remoteItem(const std::string& syncId, const char* status, qint64 updatedAt,
                qint64 dueAt = DeviceStore::kStartMs + 3'600'000) {
  return {{"sync_id", syncId}, {"text", "from elsewhere"}, {"due_at", dueAt},
          {"status", status},  {"created_at", 1},          {"updated_at", updatedAt}};
}

// A reply that lists every uploaded change as applied.
std::string acknowledgingAll(const httplib::Request& request) {
  const json changes = json::parse(request.body).at("changes");
  json applied = json::array();
  for (const json& change : changes) applied.push_back(change.at("sync_id"));
  return json{{"applied", applied}}.dump();
}

class SyncServiceTest : public ::testing::Test, protected DeviceStore {
 protected:
  SyncServiceTest() { makeService(); }

  void makeService(SyncLimits limits = kPatient, SyncTimers timers = {}) {
    service.reset();
    service = std::make_unique<SyncService>(
        *store, [this] { return settings; },
        [this](const MergeRemoteResult& result) { merges.push_back(result); },
        [this](const SyncSnapshot& snapshot) { snapshots.push_back(snapshot); }, clock, timers,
        limits);
  }

  bool sync() { return awaitTask(service->syncNow()); }

  Reminder dirtyReminder(const char* text = "r") {
    clock.advanceMs(1);
    return store->createReminder(kStartMs + 3'600'000, QString::fromUtf8(text));
  }

  Reminder row(qint64 id) { return *store->getReminder(id); }

  std::vector<std::string> sentIds(std::size_t request) const {
    std::vector<std::string> ids;
    const json changes = server.requests().at(request).body.at("changes");
    for (const json& change : changes) {
      ids.push_back(change.at("sync_id"));
    }
    return ids;
  }

  // Each cycle leaves the service idle with a published outcome.
  bool idle() const { return !snapshots.empty() && snapshots.back().phase != SyncPhase::syncing; }

  ScriptedSyncServer server;
  AppSettings settings =
      AppSettings{}.copyWith({.syncEnabled = true,
                              .syncServerUrl = "  " + server.origin() + "/sync///  ",
                              .syncKey = QStringLiteral("  %1 ").arg(QLatin1String(kKey))});
  std::vector<MergeRemoteResult> merges;
  std::vector<SyncSnapshot> snapshots;
  std::unique_ptr<SyncService> service;
};

TEST_F(SyncServiceTest, UploadsDirtyRowsStoresAcknowledgementsMergesItemsAndMovesTheCursor) {
  const Reminder applied = dirtyReminder("applied");
  const Reminder rejected = dirtyReminder("rejected");
  const Reminder updated = dirtyReminder("updated from elsewhere");
  store->setSyncCursor(5);
  server.answerJson({{"applied", {syncIdOf(applied), "never-sent"}},
                     {"rejected", {syncIdOf(rejected)}},
                     {"items",
                      {remoteItem(syncIdOf(updated), "done", updated.updatedAt + 10),
                       remoteItem("new-on-server", "scheduled", 50),
                       remoteItem("trashed-on-server", "cancelled", 60)}},
                     {"cursor", 42}});
  clock.advanceMs(1000);

  ASSERT_TRUE(sync());

  ASSERT_EQ(server.requestCount(), 1u);
  const ReceivedRequest request = server.requests().front();
  EXPECT_EQ(request.method, "POST");
  EXPECT_EQ(request.path, "/sync/v1/sync");
  EXPECT_EQ(request.body.at("cursor"), 5);
  EXPECT_EQ(sentIds(0), (std::vector{syncIdOf(applied), syncIdOf(rejected), syncIdOf(updated)}));
  EXPECT_EQ(request.rawBody, SyncRequest::encodeBody(5, {RemoteReminderDto::fromReminder(applied),
                                                         RemoteReminderDto::fromReminder(rejected),
                                                         RemoteReminderDto::fromReminder(updated)})
                                 .toStdString());

  EXPECT_FALSE(row(applied.id).dirty);
  EXPECT_FALSE(row(rejected.id).dirty);
  const Reminder merged = row(updated.id);
  EXPECT_EQ(merged.status, ReminderStatus::done);
  EXPECT_EQ(merged.text, "from elsewhere");
  EXPECT_FALSE(merged.dirty);
  EXPECT_EQ(store->listActive().size(), 3u);  // two acknowledged and the new one
  EXPECT_EQ(store->getSyncCursor(), 42);
  ASSERT_EQ(merges.size(), 1u);
  EXPECT_EQ(merges[0].applied, 2);
  EXPECT_EQ(merges[0].dismissIds, std::vector<qint64>{updated.id});

  ASSERT_EQ(snapshots.size(), 2u);
  EXPECT_EQ(snapshots[0], (SyncSnapshot{.phase = SyncPhase::syncing}));
  EXPECT_EQ(snapshots[1],
            (SyncSnapshot{.phase = SyncPhase::synced, .lastSyncAt = clock.nowLocal()}));
}

TEST_F(SyncServiceTest, SendsExactlyTheProtocolHeaders) {
  ASSERT_TRUE(sync());

  const httplib::Headers headers = server.requests().front().headers;
  auto only = [&](const char* name) {
    EXPECT_EQ(headers.count(name), 1u) << name;
    return headers.count(name) == 1 ? headers.find(name)->second : std::string();
  };
  EXPECT_EQ(only("Content-Type"), "application/json");
  EXPECT_EQ(only("Authorization"), std::string("Bearer ") + kKey);
  // Everything else is what the HTTP client itself always sends.
  const std::set<std::string> clientOwn = {"Host",        "Content-Length",  "Connection",
                                           "User-Agent",  "Accept-Encoding", "Accept-Language",
                                           "REMOTE_ADDR", "REMOTE_PORT",     "LOCAL_ADDR",
                                           "LOCAL_PORT"};  // the last four are cpp-httplib's own
  for (const auto& [name, value] : headers) {
    if (name == "Content-Type" || name == "Authorization") continue;
    EXPECT_TRUE(clientOwn.contains(name)) << name << ": " << value;
  }
}

TEST_F(SyncServiceTest, CursorFollowsTheReply) {
  const std::pair<const char*, qint64> cases[] = {
      {"{}", 5}, {R"({"cursor":null})", 5}, {R"({"cursor":17.9})", 17}, {R"({"cursor":0})", 0}};
  for (const auto& [body, cursor] : cases) {
    store->setSyncCursor(5);
    const Reminder unacknowledged = dirtyReminder();
    server.answer(200, body);

    EXPECT_TRUE(sync()) << body;

    EXPECT_EQ(store->getSyncCursor(), cursor) << body;
    EXPECT_TRUE(row(unacknowledged.id).dirty) << body;
    EXPECT_EQ(snapshots.back().phase, SyncPhase::synced) << body;
  }
  EXPECT_TRUE(merges.empty());
}

TEST_F(SyncServiceTest, AFailedCycleChangesNothingAndKeepsTheLastSyncTime) {
  makeService(kImpatient);
  ASSERT_TRUE(sync());
  const QDateTime lastSync = clock.nowLocal();
  const Reminder pending = dirtyReminder();
  QTcpServer closed;
  ASSERT_TRUE(closed.listen(QHostAddress::LocalHost));
  // Credentials in the address must never reach an error text.
  const QString refusingUrl =
      QStringLiteral("http://user:secret@127.0.0.1:%1").arg(closed.serverPort());
  const QString withCredentials =
      server.origin().replace(QStringLiteral("http://"), QStringLiteral("http://user:secret@"));
  closed.close();

  struct Case {
    const char* name;
    Handler handler;
    const char* error;
    QString serverUrl = {};
  };
  auto fixed = [](int status, std::string body) -> Handler {
    return [=](const httplib::Request&, httplib::Response& reply) {
      reply.status = status;
      reply.set_content(body, "text/plain");
    };
  };
  const std::string longBody = std::string(150, 'a') + std::string(150, 'b');
  const Case cases[] = {
      {"unlinked", fixed(401, "Key UNLINKED"), "unlinked"},
      {"other 401", fixed(401, "bad key"), "HTTP 401: bad key"},
      {"500", fixed(500, longBody), nullptr},
      {"redirect", fixed(302, "moved"), "HTTP 302: moved"},
      {"400", fixed(400, "bad request"), "HTTP 400: bad request", withCredentials},
      {"407", fixed(407, "proxy login"), "HTTP 407: proxy login"},
      {"418", fixed(418, "teapot"), "HTTP 418: teapot"},
      {"not JSON", fixed(200, "<html>"), "Sync response is not valid JSON"},
      {"not an object", fixed(200, "[]"), "Sync response is not a JSON object"},
      {"bad cursor", fixed(200, R"({"cursor":"7","applied":[]})"),
       R"(Sync response field "cursor" is not a number)"},
      {"no sync_id", fixed(200, R"({"items":[{"due_at":1,"created_at":1,"updated_at":2}]})"),
       R"(Sync response field "items[0].sync_id" is missing)"},
      {"due_at as text",
       fixed(200, R"({"items":[{"sync_id":"x","due_at":"1","created_at":1,"updated_at":2}]})"),
       R"(Sync response field "items[0].due_at" is not a number)"},
      {"never finishes",
       [](const httplib::Request&, httplib::Response& reply) {
         reply.set_chunked_content_provider("application/octet-stream",
                                            [](std::size_t, httplib::DataSink& sink) {
                                              // One byte a tick keeps the connection busy; ends
                                              // when the client gives up.
                                              for (int i = 0; i < 500 && sink.is_writable(); ++i) {
                                                if (!sink.write("{", 1)) return false;
                                                std::this_thread::sleep_for(20ms);
                                              }
                                              return false;
                                            });
       },
       "Network operation timed out"},
      {"refused", fixed(200, "{}"), "Connection refused", refusingUrl},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    store->setSyncCursor(5);
    server.answer(c.handler);
    settings =
        settings.copyWith({.syncServerUrl = c.serverUrl.isEmpty() ? server.origin() : c.serverUrl});
    clock.advanceMs(60'000);

    EXPECT_FALSE(sync());

    const QString error =
        c.error ? QString::fromUtf8(c.error)
                : QStringLiteral("HTTP 500: ") + QString::fromStdString(longBody).left(120);
    EXPECT_EQ(snapshots.back(),
              (SyncSnapshot{.phase = SyncPhase::error, .lastSyncAt = lastSync, .error = error}));
    EXPECT_EQ(store->getSyncCursor(), 5);
    EXPECT_TRUE(row(pending.id).dirty);
    EXPECT_EQ(store->listActive().size(), 1u);
    EXPECT_TRUE(merges.empty());
  }
}

TEST_F(SyncServiceTest, AFaultAmongTheItemsComesAfterTheAcknowledgements) {
  const Reminder sent = dirtyReminder();
  store->setSyncCursor(5);
  server.answerJson({{"applied", {syncIdOf(sent)}},
                     {"items", {remoteItem("fine", "scheduled", 1), {{"sync_id", "broken"}}}},
                     {"cursor", 9}});

  EXPECT_FALSE(sync());

  EXPECT_FALSE(row(sent.id).dirty);
  EXPECT_EQ(store->listActive().size(), 1u);  // the good item was not merged either
  EXPECT_EQ(store->getSyncCursor(), 5);
  EXPECT_EQ(snapshots.back().error, R"(Sync response field "items[1].due_at" is missing)");
}

TEST_F(SyncServiceTest, AReplyBodyPastTheLimitFailsTheCycle) {
  constexpr qsizetype kLimit = 64 * 1024;
  makeService(SyncLimits{.exchange = 10s, .maxReplyBytes = kLimit});
  const std::string atLimit = "{}" + std::string(kLimit - 2, ' ');
  for (const auto& [body, succeeds] : {std::pair{atLimit, true}, std::pair{atLimit + " ", false}}) {
    server.answer(200, body);
    EXPECT_EQ(sync(), succeeds) << body.size();
  }
  EXPECT_EQ(snapshots.back().error,
            QStringLiteral("Response body is larger than %1 bytes").arg(kLimit));
}

TEST_F(SyncServiceTest, UnconfiguredSyncNeverCallsTheServer) {
  const AppSettings cases[] = {
      settings.copyWith({.syncEnabled = false}),
      settings.copyWith({.syncKey = QStringLiteral("  ") + QString(19, QLatin1Char('k'))}),
      settings.copyWith({.syncServerUrl = QStringLiteral("   ")}),
  };
  for (const AppSettings& unconfigured : cases) {
    settings = unconfigured;
    makeService(kPatient, SyncTimers{.period = 50ms, .pushDelay = 10ms});
    snapshots.clear();
    dirtyReminder();

    service->start();
    service->schedulePush();
    EXPECT_FALSE(sync());
    spinFor(200);

    EXPECT_EQ(server.requestCount(), 0u);
    ASSERT_FALSE(snapshots.empty());
    for (const SyncSnapshot& snapshot : snapshots) EXPECT_EQ(snapshot, SyncSnapshot{});
  }
}

TEST_F(SyncServiceTest, ABurstOfChangesLeadsToOneCycleAfterTheLastOne) {
  QElapsedTimer sinceLastPush;
  for (int i = 0; i < 10; ++i) {
    dirtyReminder();
    service->schedulePush();
    sinceLastPush.start();
    spinFor(10);
  }
  ASSERT_TRUE(spinUntil([&] { return server.requestCount() == 1 && idle(); }));
  // Timed from just after the last push, so a few ms under the delay; a timer left from the
  // first push would have fired some 160 ms after the last one.
  EXPECT_GE(sinceLastPush.elapsed(), 230);
  spinFor(400);

  EXPECT_EQ(server.requestCount(), 1u);
  EXPECT_EQ(sentIds(0).size(), 10u);
}

TEST_F(SyncServiceTest, RequestsDuringACycleLeadToExactlyOneMore) {
  std::atomic<int> answered = 0;
  server.answer([&](const httplib::Request&, httplib::Response& reply) {
    if (answered++ == 0) server.loopback().waitForRelease();
    reply.set_content("{}", "application/json");
  });
  auto first = service->syncNow();
  ASSERT_TRUE(spinUntil([&] { return server.requestCount() == 1; }));

  for (int i = 0; i < 3; ++i) {
    auto during = service->syncNow();
    ASSERT_TRUE(during.isReady());
    EXPECT_FALSE(awaitTask(std::move(during)));
  }
  server.loopback().release();

  EXPECT_TRUE(awaitTask(std::move(first)));
  ASSERT_TRUE(spinUntil([&] { return server.requestCount() == 2 && idle(); }));
  spinFor(500);
  EXPECT_EQ(server.requestCount(), 2u);
}

TEST_F(SyncServiceTest, SevenHundredChangesGoUpInTwoCycles) {
  std::set<std::string> created;
  for (int i = 0; i < 700; ++i) created.insert(syncIdOf(dirtyReminder()));
  server.answer([](const httplib::Request& request, httplib::Response& reply) {
    reply.set_content(acknowledgingAll(request), "application/json");
  });

  for (int cycle = 0; cycle < 3; ++cycle) ASSERT_TRUE(sync());

  ASSERT_EQ(server.requestCount(), 3u);
  EXPECT_EQ(sentIds(0).size(), 500u);
  EXPECT_EQ(sentIds(1).size(), 200u);
  EXPECT_EQ(server.requests()[2].body.at("changes"), json::array());
  std::set<std::string> sent;
  for (std::size_t i = 0; i < 2; ++i) {
    for (const std::string& id : sentIds(i)) sent.insert(id);
  }
  EXPECT_EQ(sent, created);
  EXPECT_TRUE(store->listDirtyReminders().empty());
}

TEST_F(SyncServiceTest, ARowEditedDuringItsUploadStaysDirty) {
  const Reminder edited = dirtyReminder("first");
  server.answer([&](const httplib::Request& request, httplib::Response& reply) {
    if (server.requestCount() == 1) server.loopback().waitForRelease();
    reply.set_content(acknowledgingAll(request), "application/json");
  });
  auto cycle = service->syncNow();
  ASSERT_TRUE(spinUntil([&] { return server.requestCount() == 1; }));
  ASSERT_TRUE(store->renameReminder(edited.id, QStringLiteral("second")));
  server.loopback().release();
  ASSERT_TRUE(awaitTask(std::move(cycle)));

  EXPECT_TRUE(row(edited.id).dirty);
  ASSERT_TRUE(sync());
  EXPECT_EQ(server.requests()[1].body.at("changes").at(0).at("text"), "second");
  EXPECT_FALSE(row(edited.id).dirty);
}

TEST_F(SyncServiceTest, StartSyncsAtOnceThenPeriodicallyUntilDisposed) {
  makeService(kPatient, SyncTimers{.period = 100ms});
  service->start();
  ASSERT_TRUE(spinUntil([&] { return server.requestCount() >= 3 && idle(); }));
  service->dispose();
  const std::size_t requests = server.requestCount();
  spinFor(300);
  EXPECT_EQ(server.requestCount(), requests);
}

TEST_F(SyncServiceTest, AReplyForAServerOrAccountNoLongerChosenIsDroppedWhole) {
  const std::string otherKey = "tkv_another_account_0123456789";
  struct Case {
    const char* name;
    AppSettingsChange change;
  };
  const Case cases[] = {
      {"another key", {.syncKey = QString::fromStdString(otherKey)}},
      {"sync off", {.syncEnabled = false}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    settings = settings.copyWith({.syncEnabled = true,
                                  .syncServerUrl = server.origin(),
                                  .syncKey = QString::fromLatin1(kKey)});
    store->saveSettings(settings);
    std::set<std::string> every;
    for (int i = 0; i < 3; ++i) every.insert(syncIdOf(dirtyReminder()));
    const std::size_t before = server.requestCount();
    server.answer([&](const httplib::Request& request, httplib::Response& reply) {
      if (server.requestCount() == before + 1) {
        server.loopback().waitForRelease();
        json stale = json::parse(acknowledgingAll(request));
        stale["cursor"] = 9;
        stale["items"] = {remoteItem("from-the-old-account", "active", 5)};
        reply.set_content(stale.dump(), "application/json");
        return;
      }
      reply.set_content(acknowledgingAll(request), "application/json");
    });
    auto cycle = service->syncNow();
    ASSERT_TRUE(spinUntil([&] { return server.requestCount() == before + 1; }));
    settings = settings.copyWith(c.change);
    store->saveSettings(settings);
    server.loopback().release();

    EXPECT_FALSE(awaitTask(std::move(cycle)));
    EXPECT_TRUE(merges.empty());
    if (!settings.syncConfigured()) {
      spinFor(200);
      EXPECT_EQ(server.requestCount(), before + 1);
      EXPECT_EQ(snapshots.back(), SyncSnapshot{});
      EXPECT_EQ(store->getSyncCursor(), 0);
      EXPECT_EQ(store->listDirtyReminders().size(), store->listActive().size());
      continue;
    }
    ASSERT_TRUE(spinUntil([&] { return server.requestCount() == before + 2 && idle(); }));
    const ReceivedRequest fresh = server.requests().back();
    EXPECT_EQ(fresh.headers.find("Authorization")->second, "Bearer " + otherKey);
    EXPECT_EQ(fresh.body.at("cursor"), 0);
    std::set<std::string> sent;
    for (const json& change : fresh.body.at("changes")) sent.insert(change.at("sync_id"));
    EXPECT_TRUE(std::includes(sent.begin(), sent.end(), every.begin(), every.end()));
    EXPECT_EQ(snapshots.back().phase, SyncPhase::synced);
    EXPECT_TRUE(store->listDirtyReminders().empty());
  }
}

TEST_F(SyncServiceTest, PlainHttpCarriesTheKeyOnlyToThisMachine) {
  struct Case {
    const char* url;
    bool allowed;
  };
  const Case cases[] = {
      {"http://sync.example.org/sync", false},
      {"http://192.168.1.20:8080", false},
      {"ftp://sync.example.org", false},
      {"http://localhost:9/sync", true},
      {"http://[::1]:9", true},
      {"http://127.0.0.2:9", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    settings = settings.copyWith({.syncServerUrl = QString::fromLatin1(c.url)});
    EXPECT_FALSE(sync());
    const bool refused = snapshots.back().error == SyncFailure::kInsecureAddress;
    EXPECT_EQ(refused, !c.allowed);
  }
  EXPECT_EQ(server.requestCount(), 0u) << "nothing reached a server";
}

TEST_F(SyncServiceTest, DisposingDuringACycleEndsItWithoutEffects) {
  const Reminder pending = dirtyReminder();
  server.answer([&](const httplib::Request&, httplib::Response& reply) {
    server.loopback().waitForRelease();
    reply.set_content(json{{"applied", {syncIdOf(pending)}}, {"cursor", 9}}.dump(),
                      "application/json");
  });
  auto cycle = service->syncNow();
  ASSERT_TRUE(spinUntil([&] { return server.requestCount() == 1; }));
  const std::size_t published = snapshots.size();

  service->dispose();
  server.loopback().release();

  EXPECT_FALSE(awaitTask(std::move(cycle)));
  service.reset();
  spinFor(100);
  EXPECT_EQ(snapshots.size(), published);
  EXPECT_TRUE(row(pending.id).dirty);
  EXPECT_EQ(store->getSyncCursor(), 0);
}

}  // namespace
}  // namespace tickvale::testing
