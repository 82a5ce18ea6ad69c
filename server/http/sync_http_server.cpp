#include "http/sync_http_server.h"

#include <boost/asio/post.hpp>

#include <algorithm>
#include <stdexcept>
#include <thread>
#include <vector>

namespace tickvale::syncd {
namespace {

namespace asio = boost::asio;
using asio::ip::tcp;

// Requests waiting for a worker, per worker: at a couple of thousand exchanges a second, a full
// queue is well under a second of waiting.
constexpr std::size_t kQueuedPerWorker = 64;
// Reading and writing connections is light work; exchanges run on the workers.
constexpr unsigned kMaxIoThreads = 4;
// After running out of file descriptors, accepting is tried again this much later rather than
// spinning.
constexpr std::chrono::milliseconds kAcceptRetry{100};

asio::ssl::context tlsContext(const TlsFiles& files) {
  asio::ssl::context context(asio::ssl::context::tls_server);
  context.set_options(asio::ssl::context::default_workarounds | asio::ssl::context::no_sslv2 |
                      asio::ssl::context::no_sslv3 | asio::ssl::context::no_tlsv1 |
                      asio::ssl::context::no_tlsv1_1 | asio::ssl::context::single_dh_use);
  try {
    context.use_certificate_chain_file(files.certificateChain.string());
    context.use_private_key_file(files.privateKey.string(), asio::ssl::context::pem);
  } catch (const boost::system::system_error& failure) {
    throw std::runtime_error("cannot use the TLS certificate " + files.certificateChain.string() +
                             " with the key " + files.privateKey.string() + ": " +
                             failure.code().message());
  }
  return context;
}

}  // namespace

SyncHttpServer::SyncHttpServer(ConnectionPool& pool, const ExchangeLog& log,
                               const ServerSettings& settings)
    : _pool(pool),
      _endpoint(pool, log, settings.openRegistration),
      _settings(settings),
      _connections(settings.maxConnections, settings.maxConnectionsPerAddress),
      _tls(settings.tls ? std::make_optional(tlsContext(*settings.tls)) : std::nullopt),
      _workers(settings.threads, settings.threads * kQueuedPerWorker),
      _strand(asio::make_strand(_io)),
      _acceptor(_strand),
      _retryAccept(_strand),
      _grace(_strand) {}

SyncHttpServer::~SyncHttpServer() { _workers.finish(); }

ListenAddress SyncHttpServer::bind() {
  ListenAddress bound = _settings.listen;
  try {
    const tcp::endpoint endpoint =
        *tcp::resolver(_io).resolve(bound.host, std::to_string(bound.port)).begin();
    _acceptor.open(endpoint.protocol());
    _acceptor.set_option(asio::socket_base::reuse_address(true));
    _acceptor.bind(endpoint);
    _acceptor.listen(asio::socket_base::max_listen_connections);
    bound.port = _acceptor.local_endpoint().port();
  } catch (const boost::system::system_error& failure) {
    throw std::runtime_error("cannot listen on " + _settings.listen.toUrl() + ": " +
                             failure.code().message());
  }
  return bound;
}

void SyncHttpServer::serve() {
  _workers.start();
  asio::post(_strand, [this] { _accept(); });
  const unsigned ioThreads = std::clamp(std::thread::hardware_concurrency(), 1u, kMaxIoThreads);
  std::vector<std::thread> threads;
  for (unsigned i = 1; i < ioThreads; ++i) threads.emplace_back([this] { _io.run(); });
  _io.run();
  for (std::thread& thread : threads) thread.join();
  _workers.finish();
}

void SyncHttpServer::stop() {
  asio::post(_strand, [this] { _beginStop(); });
}

void SyncHttpServer::_accept() {
  _acceptor.async_accept(
      asio::make_strand(_io), [this](boost::system::error_code error, tcp::socket socket) {
        if (!_acceptor.is_open()) return;
        if (error == asio::error::no_descriptors || error == asio::error::no_buffer_space) {
          _retryAccept.expires_after(kAcceptRetry);
          _retryAccept.async_wait([this](boost::system::error_code waited) {
            if (!waited) _accept();
          });
          return;
        }
        if (!error) _onAccepted(std::move(socket));
        _accept();
      });
}

void SyncHttpServer::_onAccepted(tcp::socket socket) {
  boost::system::error_code error;
  const tcp::endpoint remote = socket.remote_endpoint(error);
  if (error) return;
  std::optional<OpenConnections::Slot> slot = _connections.admit(remote.address());
  // Past a limit the connection is closed unanswered: answering would cost what the limit saves.
  if (!slot) return;
  // A reply goes out as headers and body; Nagle's algorithm would hold the body back for the
  // client's delayed acknowledgement, some 40 ms an exchange.
  socket.set_option(tcp::no_delay(true), error);
  const SessionServices services{
      .endpoint = _endpoint, .pool = _pool, .workers = _workers, .stopping = _stopping};
  if (_tls) {
    std::make_shared<HttpSession<TlsStream>>(TlsStream(std::move(socket), *_tls), std::move(*slot),
                                             services)
        ->start();
  } else {
    std::make_shared<HttpSession<PlainStream>>(PlainStream(std::move(socket)), std::move(*slot),
                                               services)
        ->start();
  }
}

void SyncHttpServer::_beginStop() {
  if (_stopping.exchange(true)) return;
  boost::system::error_code ignored;
  _acceptor.close(ignored);
  _retryAccept.cancel();
  // Slow clients are dropped when the grace ends; serving ends as soon as the last connection
  // closed, when the grace is cut short.
  _grace.expires_after(kStopGrace);
  _grace.async_wait([this](boost::system::error_code error) {
    if (!error) _io.stop();
  });
  _connections.stopAll([this] { asio::post(_strand, [this] { _grace.cancel(); }); });
}

}  // namespace tickvale::syncd
