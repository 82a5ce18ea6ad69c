/*
 * Builds the server from members initialised in the header's order, which matters: the log takes
 * the descriptor, the server takes pool and log, and bind() yields the port before the thread
 * enters serve().
 */
#include "in_process_server.h"

#include <fcntl.h>
#include <unistd.h>

namespace tickvale::syncd::testing {
namespace {

constexpr std::size_t kThreads = 8;

}  // namespace

InProcessServer::InProcessServer(const StorageLocation& storage, bool openRegistration,
                                 std::optional<TlsFiles> tls)
    : _logFd(::open("/dev/null", O_WRONLY | O_CLOEXEC)),
      _log(_logFd),
      _pool(storage.open(kThreads)),
      _server(std::make_unique<SyncHttpServer>(
          *_pool, _log,
          ServerSettings{.listen = ListenAddress{.host = "127.0.0.1", .port = 0},
                         .threads = kThreads,
                         .openRegistration = openRegistration,
                         .tls = tls})),
      _port(_server->bind().port),
      _tls(tls.has_value()),
      _thread([this] { _server->serve(); }) {}

InProcessServer::~InProcessServer() {
  // stop() comes first because join() waits for serve() to return; the descriptor outlives the
  // thread whose exchanges are logged to it.
  _server->stop();
  _thread.join();
  ::close(_logFd);
}

std::string InProcessServer::origin() const {
  return (_tls ? "https" : "http") + std::string("://127.0.0.1:") + std::to_string(_port);
}

}  // namespace tickvale::syncd::testing
