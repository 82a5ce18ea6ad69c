#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <httplib.h>

#include <functional>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "core/database/reminder_database.h"
#include "core/sync/sync_service.h"
#include "loopback_server.h"
#include "manual_clock.h"

namespace tickvale::testing {

using namespace std::chrono_literals;

// Runs the event loop until condition holds or timeoutMs pass; returns the condition.
inline bool spinUntil(const std::function<bool()>& condition, int timeoutMs = 5000) {
  QElapsedTimer elapsed;
  elapsed.start();
  while (!condition() && elapsed.elapsed() < timeoutMs) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  }
  return condition();
}

// Runs the event loop for ms, to show that nothing more happens.
inline void spinFor(int ms) {
  spinUntil([] { return false; }, ms);
}

// A real store file in a temporary directory, with a clock the test moves by hand.
struct DeviceStore {
  static constexpr qint64 kStartMs = 1'767'225'600'000;  // 2026-01-01 00:00 UTC

  DeviceStore()
      : store(ReminderDatabase::openFile(dir.filePath(QStringLiteral("tickvale.db")), clock)) {}

  QTemporaryDir dir;
  ManualClock clock{kStartMs};
  std::unique_ptr<ReminderDatabase> store;
};

// One request as the server saw it.
struct ReceivedRequest {
  std::string method;
  std::string path;
  httplib::Headers headers;
  std::string rawBody;
  nlohmann::json body;
};

using Handler = std::function<void(const httplib::Request&, httplib::Response&)>;

// A loopback sync server whose answer the test sets, recording every request it gets.
class ScriptedSyncServer {
 public:
  ScriptedSyncServer() {
    _server.http().Post(".*", [this](const httplib::Request& request, httplib::Response& reply) {
      record(request);
      handler()(request, reply);
    });
  }

  LoopbackServer& loopback() { return _server; }
  QString origin() const { return _server.origin(); }

  void answer(Handler handler) {
    const std::lock_guard lock(_mutex);
    _handler = std::move(handler);
  }

  void answer(int status, const std::string& body,
              const std::string& contentType = "application/json") {
    answer([=](const httplib::Request&, httplib::Response& reply) {
      reply.status = status;
      reply.set_content(body, contentType.c_str());
    });
  }

  void answerJson(const nlohmann::json& body) { answer(200, body.dump()); }

  std::vector<ReceivedRequest> requests() const {
    const std::lock_guard lock(_mutex);
    return _requests;
  }

  std::size_t requestCount() const { return requests().size(); }

 private:
  void record(const httplib::Request& request) {
    const std::lock_guard lock(_mutex);
    _requests.push_back({request.method, request.path, request.headers, request.body,
                         nlohmann::json::parse(request.body, nullptr, false)});
  }

  Handler handler() const {
    const std::lock_guard lock(_mutex);
    return _handler;
  }

  LoopbackServer _server;
  mutable std::mutex _mutex;
  std::vector<ReceivedRequest> _requests;
  Handler _handler = [](const httplib::Request&, httplib::Response& reply) {
    reply.set_content("{}", "application/json");
  };
};

}  // namespace tickvale::testing
