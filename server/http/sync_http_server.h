#pragma once

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl/context.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/strand.hpp>

#include <atomic>
#include <cstddef>
#include <optional>

#include "http/exchange_log.h"
#include "http/exchange_workers.h"
#include "http/http_session.h"
#include "http/listen_address.h"
#include "http/open_connections.h"
#include "http/server_settings.h"
#include "http/sync_endpoint.h"
#include "storage/connection_pool.h"

namespace tickvale::syncd {

// The HTTP side of the server: the sync endpoint under "/v1/sync" and "/sync/v1/sync", a health
// check for load balancers, and plain JSON errors for everything else. Connections are served by
// a few threads without blocking; exchanges run on ServerSettings::threads workers.
class SyncHttpServer {
 public:
  static constexpr std::size_t kMaxBodyBytes = SessionLimits::kMaxBodyBytes;
  // Once stopping, how long exchanges under way may take before the rest are dropped.
  static constexpr std::chrono::seconds kStopGrace{10};

  // Throws std::runtime_error when the TLS files cannot be read.
  SyncHttpServer(ConnectionPool& pool, const ExchangeLog& log, const ServerSettings& settings);
  ~SyncHttpServer();

  // Binds the listening socket and returns the address, with the port the system chose when 0
  // was asked. Throws std::runtime_error when the address cannot be bound.
  ListenAddress bind();
  // Serves until stop(); the exchanges in flight are finished, within kStopGrace, before it
  // returns.
  void serve();
  // May be called from any thread, also before serve() starts: stops accepting, closes idle
  // connections and lets the others finish their request.
  void stop();

 private:
  void _accept();
  void _onAccepted(boost::asio::ip::tcp::socket socket);
  void _beginStop();

  ConnectionPool& _pool;
  SyncEndpoint _endpoint;
  ServerSettings _settings;
  OpenConnections _connections;
  std::optional<boost::asio::ssl::context> _tls;
  std::atomic<bool> _stopping = false;
  boost::asio::io_context _io;
  ExchangeWorkers _workers;
  boost::asio::strand<boost::asio::io_context::executor_type> _strand;
  boost::asio::ip::tcp::acceptor _acceptor;
  boost::asio::steady_timer _retryAccept;
  boost::asio::steady_timer _grace;
};

}  // namespace tickvale::syncd
