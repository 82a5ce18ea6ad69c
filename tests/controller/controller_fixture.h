#pragma once

#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <optional>

#include <qcoro/qcorotask.h>

#include "controller/tickvale_app_state.h"
#include "loopback_server.h"
#include "manual_clock.h"
#include "process_events.h"
#include "release_fixture.h"

namespace tickvale::testing {

// Carries no offset, so it is 10:00 in the machine's time zone and agrees with tests that build
// local times such as today at 19:00.
inline const QDateTime kStart =
    QDateTime::fromString(QStringLiteral("2026-12-16T10:00:00"), Qt::ISODate);
inline constexpr qint64 kMinute = 60'000;

// A real store file, a recording host on the real channel, and loopback servers for updates and
// sync, around one controller.
class ControllerFixture : public ::testing::Test {
 protected:
  struct HostCall {
    QString method;
    Value arguments;
  };

  ControllerFixture() {
    MethodChannel::link(_app, _host);
    _host.setMethodCallHandler([this](const MethodCall& call, const MethodResult& result) {
      hostCalls.push_back({call.method, call.arguments});
      if (holdInstalls && call.method == u"installUpdate") {
        heldInstall = result;
        return;
      }
      if (call.method == u"pickCalendarFile") {
        if (holdCalendarPicks) {
          heldCalendarPick = result;
        } else {
          result.success(calendarFileAnswer);
        }
        return;
      }
      result.success(call.method == u"requestNotificationPermission" ? Value(true) : Value());
    });
    _updates.http().Get(
        "/api/updates/linux", [this](const httplib::Request&, httplib::Response& response) {
          ++updateRequests;
          const std::lock_guard lock(_releaseMutex);
          response.set_content(_release.manifest(_offeredVersion, _offeredBuild).toStdString(),
                               "application/json");
        });
    _syncServer.http().Post("/v1/sync",
                            [this](const httplib::Request&, httplib::Response& response) {
                              ++syncRequests;
                              response.set_content("{}", "application/json");
                            });
    reopenStore();
  }

  // The channels and servers are declared after the controller and would be destroyed before it.
  // Resetting it here ends it while they still exist, and the store follows because the controller
  // was given a reference to it.
  ~ControllerFixture() override {
    controller.reset();
    store.reset();
  }

  // Call this with no controller alive, since it replaces the store object that a controller
  // refers to.
  void reopenStore() {
    store = ReminderDatabase::openFile(_directory.filePath(QStringLiteral("tickvale.db")), clock);
  }

  // A new store file, as on a machine that never ran Tickvale.
  void startWithEmptyStore() {
    controller.reset();
    store.reset();
    // SQLite keeps its write-ahead log and shared memory beside the database, and both must go
    // with it. Removing a file that does not exist merely returns false.
    for (const char* suffix : {"", "-wal", "-shm"}) {
      QFile::remove(_directory.filePath(QStringLiteral("tickvale.db") + QLatin1String(suffix)));
    }
    reopenStore();
  }

  // Destroying a controller closes the store, as at the end of a run.
  void restart(const QString& systemLanguage = QStringLiteral("en")) {
    controller.reset();
    reopenStore();
    start(systemLanguage);
  }

  void start(const QString& systemLanguage = QStringLiteral("en"),
             const QString& updateErrorCode = QString()) {
    // The new controller is built before the assignment destroys an old one. restart() resets
    // first, so two never share the channel.
    controller = std::make_unique<TickvaleAppState>(
        *store, TickvaleAppState::Environment{.clock = clock,
                                              .channel = _app,
                                              .systemLanguageCode = systemLanguage,
                                              .updateErrorCode = updateErrorCode,
                                              .updateConfig = _release.config()});
  }

  // Takes effect with the next update request; until it is called, build 21 of 1.4.0 is offered.
  void offerRelease(const std::string& version, std::int64_t build) {
    const std::lock_guard lock(_releaseMutex);
    _offeredVersion = version;
    _offeredBuild = build;
  }

  void configureSync() {
    AppSettings settings = store->getSettings();
    settings.syncEnabled = true;
    settings.syncServerUrl = _syncServer.origin();
    settings.syncKey = QStringLiteral("tkv_abcdefghijklmnopqrstuvwxyz");
    store->saveSettings(settings);
  }

  // Writes to the store directly, past the controller, and keeps the fields that change does not
  // name.
  void saveSettings(const AppSettingsChange& change) {
    store->saveSettings(store->getSettings().copyWith(change));
  }

  // Returns copies in order of arrival, which stay valid after hostCalls is cleared.
  std::vector<HostCall> callsNamed(const QString& method) const {
    std::vector<HostCall> calls;
    for (const HostCall& call : hostCalls) {
      if (call.method == method) calls.push_back(call);
    }
    return calls;
  }

  // Sends a call from the host to App, as a notification button or a tray row does.
  void hostSends(const QString& method, const Value& arguments) {
    // Does not wait for an answer; the 50 ms of event processing give the call time to be handled.
    _host.invokeMethod(method, arguments);
    processEventsFor(50);
  }

  // A host call whose answer matters.
  MethodReply hostAsks(const QString& method, const Value& arguments) {
    return QCoro::waitFor(_host.call(method, arguments));
  }

  // The id must exist in the store, because the result is dereferenced unchecked. A reminder in
  // the trash still counts as existing.
  Reminder reminder(qint64 id) { return *store->getReminder(id); }

  ManualClock clock{kStart};
  std::unique_ptr<ReminderDatabase> store;
  std::unique_ptr<TickvaleAppState> controller;
  std::vector<HostCall> hostCalls;
  std::atomic<int> updateRequests = 0;
  std::atomic<int> syncRequests = 0;
  // While set, the host keeps "installUpdate" unanswered in heldInstall, as an installation
  // that is still running.
  bool holdInstalls = false;
  std::optional<MethodResult> heldInstall;
  // What the host's file chooser answers: a path, or null as when the user cancels. While
  // holdCalendarPicks is set, the chooser stays open in heldCalendarPick.
  Value calendarFileAnswer;
  bool holdCalendarPicks = false;
  std::optional<MethodResult> heldCalendarPick;

 private:
  QTemporaryDir _directory;
  MethodChannel _app{QStringLiteral("org.tickvale/macos")};
  MethodChannel _host{QStringLiteral("org.tickvale/macos")};
  LoopbackServer _updates;
  LoopbackServer _syncServer;
  // Built from the update server's address, so it has to stay declared after _updates.
  ReleaseFixture _release{_updates.origin()};
  std::mutex _releaseMutex;
  std::string _offeredVersion = "1.4.0";
  std::int64_t _offeredBuild = 21;
};

}  // namespace tickvale::testing
