/*
 * Runs the update service against an HTTP server on the loopback interface and checks the status
 * it reports. A test installs a handler with answer() or serve(), then check() builds a new
 * service and waits for its coroutine to finish. The handler runs on the server's side while the
 * test thread may replace it, so it sits behind a mutex and the request counter is atomic. Besides
 * plain replies, the handlers redirect, stall, trickle or stream without end, to show that each of
 * these exchanges ends in the right status.
 */
#include <QByteArray>

#include <gtest/gtest.h>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

#include "core/update/update_service.h"
#include "loopback_server.h"
#include "release_fixture.h"

namespace tickvale {
namespace {

using namespace std::chrono_literals;
using testing::LoopbackServer;
using testing::ReleaseFixture;

constexpr const char* kCheckPath = "/api/updates/linux";
// The relaxed limits leave ample room for a local exchange. The impatient ones are for servers
// that stall on purpose, where the test has to sit out the limit.
constexpr UpdateTimeouts kRelaxed{.headers = 5s, .bodyPause = 5s};
constexpr UpdateTimeouts kImpatient{.headers = 200ms, .bodyPause = 200ms};
// Bodies streamed piece by piece go out under a type cpp-httplib does not compress, since its
// compressor would hold the pieces back.
constexpr const char* kStreamed = "application/octet-stream";

using Handler = std::function<void(const httplib::Request&, httplib::Response&)>;

// The route is registered once and looks up the current handler on each request, so a test can
// change the answer between checks without touching the server.
class UpdateServiceTest : public ::testing::Test {
 protected:
  UpdateServiceTest() {
    _server.http().Get(kCheckPath,
                       [this](const httplib::Request& request, httplib::Response& reply) {
                         // Counted before the handler runs, so a request is seen even if its
                         // answer stalls or fails.
                         ++_checkRequests;
                         handler()(request, reply);
                       });
  }

  UpdateCheckResult check(AppLang lang = AppLang::en, UpdateTimeouts timeouts = kRelaxed) {
    return check(_release.config(), lang, timeouts);
  }

  // Makes a new service for each call, so no state carries over from one check to the next.
  static UpdateCheckResult check(const UpdateConfig& config, AppLang lang,
                                 UpdateTimeouts timeouts) {
    UpdateService service(config, timeouts);
    return QCoro::waitFor(service.checkForUpdates(lang));
  }

  void answer(Handler handler) {
    const std::lock_guard lock(_mutex);
    _handler = std::move(handler);
  }

  // Answers with a fixed status and body.
  void serve(int status, const QByteArray& body) {
    // The body is copied into the closure because the reply is written later, after serve() has
    // returned.
    answer([status, body = body.toStdString()](const httplib::Request&, httplib::Response& reply) {
      reply.status = status;
      reply.set_content(body, "application/json");
    });
  }

  // Returns a copy and lets go of the lock before the handler is called. A handler that stalls
  // therefore cannot block a later answer().
  Handler handler() {
    const std::lock_guard lock(_mutex);
    return _handler;
  }

  LoopbackServer _server;
  // Must be declared after _server, whose origin it reads while the members are being initialised.
  ReleaseFixture _release{_server.origin()};
  std::atomic<int> _checkRequests = 0;

 private:
  std::mutex _mutex;
  Handler _handler = [](const httplib::Request&, httplib::Response& reply) { reply.status = 404; };
};

TEST_F(UpdateServiceTest, ComparesTheSignedReleaseWithTheInstalledBuild) {
  struct Case {
    const char* version;
    std::int64_t build;
    AppLang lang;
    UpdateStatus status;
    const char* notes;
  };
  // The version decides before the build: 1.3.9 with build 99 is still older than the installed
  // 1.4.0 with build 20. An equal version needs a higher build, so 21 is an update and 20 is not.
  // The French row has no French notes and gets the English ones.
  const Case cases[] = {
      {"1.4.0", 21, AppLang::ru, UpdateStatus::updateAvailable, "Исправления"},
      {"1.4.0", 21, AppLang::fr, UpdateStatus::updateAvailable, "Fixes"},
      {"1.4.0", 20, AppLang::en, UpdateStatus::upToDate, "Fixes"},
      {"1.3.9", 99, AppLang::en, UpdateStatus::upToDate, "Fixes"},
  };
  std::string target;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.version) + "+" + std::to_string(c.build));
    const std::string manifest = _release.manifest(c.version, c.build).toStdString();
    // The target is written by the server's handler and read only after check() has returned, when
    // the reply is complete.
    answer([&target, manifest](const httplib::Request& request, httplib::Response& reply) {
      target = request.target;
      reply.set_content(manifest, "application/json");
    });
    const UpdateCheckResult result = check(c.lang);

    EXPECT_EQ(target, kCheckPath);
    EXPECT_EQ(result.status(), c.status);
    // Stops the test here when info is missing, since the lines below dereference it. It is
    // present for an up-to-date result too.
    ASSERT_TRUE(result.info().has_value());
    EXPECT_EQ(result.info()->installedVersion(), "1.4.0");
    EXPECT_EQ(result.info()->release().version(), c.version);
    EXPECT_EQ(result.info()->release().build(), c.build);
    EXPECT_EQ(result.info()->notes(), QString::fromUtf8(c.notes));
  }
}

TEST_F(UpdateServiceTest, AnythingButACompleteSignedReplyIsAnError) {
  std::atomic<int> redirectTargetRequests = 0;
  const std::string good = _release.manifest().toStdString();
  // Serves a perfectly good manifest, so a client that followed the redirect would report an
  // update instead of an error. The counter also catches a request whose reply was thrown away.
  _server.http().Get("/elsewhere", [&](const httplib::Request&, httplib::Response& reply) {
    ++redirectTargetRequests;
    reply.set_content(good, "application/json");
  });
  // Padding with spaces keeps the JSON valid, so the first two cases differ by a single byte and
  // by nothing else.
  const QByteArray padded =
      QByteArray::fromStdString(good).leftJustified(ReleasePackage::kMaxManifestBytes, ' ');
  struct Case {
    const char* name;
    Handler handler;
    UpdateStatus expected;
  };
  auto fixed = [](int status, QByteArray body) {
    return [status, body = body.toStdString()](const httplib::Request&, httplib::Response& reply) {
      reply.status = status;
      reply.set_content(body, "application/json");
    };
  };
  auto redirect = [](int status) {
    return [status](const httplib::Request&, httplib::Response& reply) {
      reply.set_redirect("/elsewhere", status);
    };
  };
  // The 404 and 500 replies carry a manifest that would verify, so the status code alone must make
  // them errors.
  const Case cases[] = {
      {"body at the size limit", fixed(200, padded), UpdateStatus::updateAvailable},
      {"body one byte over", fixed(200, padded + ' '), UpdateStatus::error},
      {"not found", fixed(404, padded), UpdateStatus::error},
      {"server error", fixed(500, padded), UpdateStatus::error},
      {"no content", fixed(204, ""), UpdateStatus::error},
      {"signed by another key", fixed(200, ReleaseFixture().manifest(_release.payload())),
       UpdateStatus::error},
      {"moved permanently", redirect(301), UpdateStatus::error},
      {"found", redirect(302), UpdateStatus::error},
      {"temporary redirect", redirect(307), UpdateStatus::error},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    answer(c.handler);
    const UpdateCheckResult result = check();
    EXPECT_EQ(result.status(), c.expected);
    EXPECT_EQ(result.info().has_value(), c.expected != UpdateStatus::error);
  }
  EXPECT_EQ(redirectTargetRequests, 0);
}

TEST_F(UpdateServiceTest, UnreachableServerIsAnError) {
  UpdateConfig config = _release.config();
  // Port 1 normally has no listener on the loopback address, so the connection is refused at once.
  config.origin = QStringLiteral("http://127.0.0.1:1");
  EXPECT_EQ(check(config, AppLang::en, kRelaxed).status(), UpdateStatus::error);
}

TEST_F(UpdateServiceTest, UnreadableInstalledVersionIsAnErrorWithoutARequest) {
  // A good manifest stands ready, so the error can only come from the installed build "0", and the
  // counter shows that it was found before any request went out.
  serve(200, _release.manifest());
  UpdateConfig config = _release.config();
  config.installedBuild = QStringLiteral("0");
  EXPECT_EQ(check(config, AppLang::en, kRelaxed).status(), UpdateStatus::error);
  EXPECT_EQ(_checkRequests, 0);
}

// Writes an endless body until the client hangs up.
class EndlessBody {
 public:
  // 64 MiB, a ceiling that lets the test end and fail if the client keeps reading.
  static constexpr std::size_t kEnough = std::size_t{64} << 20;

  Handler handler() {
    return [this](const httplib::Request&, httplib::Response& reply) {
      reply.set_chunked_content_provider(kStreamed,
                                         [this](std::size_t offset, httplib::DataSink& sink) {
                                           if (offset >= kEnough) {
                                             sink.done();
                                             return true;
                                           }
                                           const std::string chunk(4096, ' ');
                                           // Added before the write, so the total may include one
                                           // last 4096-byte chunk that never arrived.
                                           _sent += chunk.size();
                                           // A failed write is how the server learns that the
                                           // client has gone. Returning false then ends the
                                           // stream.
                                           if (sink.write(chunk.data(), chunk.size())) return true;
                                           _hungUp = true;
                                           return false;
                                         });
    };
  }

  std::size_t sent() const { return _sent; }
  bool waitForHangUp() const {
    // Waits up to 500 times 10 ms, or 5 seconds: the check can return before the server's next
    // write fails.
    for (int i = 0; i < 500 && !_hungUp; ++i) std::this_thread::sleep_for(10ms);
    return _hungUp;
  }

 private:
  std::atomic<std::size_t> _sent = 0;
  std::atomic<bool> _hungUp = false;
};

TEST_F(UpdateServiceTest, HangsUpOnABodyThatGrowsPastTheLimit) {
  EndlessBody body;
  answer(body.handler());
  // Time limits far beyond the test's own: only hanging up on the size ends this check.
  UpdateService service(_release.config(), {.headers = 10min, .bodyPause = 10min});

  EXPECT_EQ(QCoro::waitFor(service.checkForUpdates(AppLang::en)).status(), UpdateStatus::error);
  EXPECT_TRUE(body.waitForHangUp());
  // Socket buffers take in more than the client accepts, so the bound is the far ceiling and not
  // the manifest limit.
  EXPECT_LT(body.sent(), EndlessBody::kEnough);
}

TEST_F(UpdateServiceTest, ServerThatStallsIsAnError) {
  const std::string manifest = _release.manifest().toStdString();
  // The headers go out after the handler returns, so blocking here tests the headers limit.
  const Handler stallBeforeHeaders = [&](const httplib::Request&, httplib::Response& reply) {
    _server.waitForRelease();
    reply.set_content(manifest, "application/json");
  };
  const Handler stallInBody = [&](const httplib::Request&, httplib::Response& reply) {
    reply.set_chunked_content_provider(kStreamed, [&](std::size_t offset, httplib::DataSink& sink) {
      // The offset counts the bytes already sent. The first call sends half the manifest and the
      // second waits before sending the rest, so the headers have arrived and only the pause limit
      // can end the check.
      if (offset == 0) return sink.write(manifest.data(), manifest.size() / 2);
      _server.waitForRelease();
      sink.write(manifest.data() + offset, manifest.size() - offset);
      sink.done();
      return true;
    });
  };
  for (const Handler& stall : {stallBeforeHeaders, stallInBody}) {
    answer(stall);
    EXPECT_EQ(check(AppLang::en, kImpatient).status(), UpdateStatus::error);
  }
}

TEST_F(UpdateServiceTest, SlowButSteadyBodyIsNotAStall) {
  const std::string manifest = _release.manifest().toStdString();
  constexpr std::size_t kPieces = 15;
  answer([&](const httplib::Request&, httplib::Response& reply) {
    reply.set_chunked_content_provider(kStreamed, [&](std::size_t offset, httplib::DataSink& sink) {
      if (offset > 0) std::this_thread::sleep_for(100ms);
      // Adding one rounds the piece up so that the remainder needs no sixteenth piece. For 600
      // bytes a piece is 41, and the fifteenth holds the last 26. The 14 pauses of 100 ms between
      // them add up to 1.4 seconds, above both limits of 1 second.
      const std::size_t piece = std::min(manifest.size() - offset, manifest.size() / kPieces + 1);
      sink.write(manifest.data() + offset, piece);
      if (offset + piece == manifest.size()) sink.done();
      return true;
    });
  });
  // The whole exchange takes longer than either limit; no single pause does.
  EXPECT_EQ(check(AppLang::en, {.headers = 1s, .bodyPause = 1s}).status(),
            UpdateStatus::updateAvailable);
}

}  // namespace
}  // namespace tickvale
