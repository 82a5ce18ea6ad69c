#pragma once

#include <httplib.h>

#include <atomic>
#include <cstddef>
#include <initializer_list>
#include <string>

#include "http/exchange_log.h"
#include "http/listen_address.h"
#include "http/sync_endpoint.h"
#include "storage/connection_pool.h"

namespace tickvale::syncd {

struct ServerSettings {
  ListenAddress listen;
  // Each open connection holds a thread while it stays open.
  std::size_t threads = 16;
  bool openRegistration = false;
};

// The HTTP side of the server: the sync endpoint under "/v1/sync" and "/sync/v1/sync", a health
// check for load balancers, and plain JSON errors for everything else.
class SyncHttpServer {
 public:
  static constexpr std::size_t kMaxBodyBytes = 16 * 1024 * 1024;

  SyncHttpServer(ConnectionPool& pool, const ExchangeLog& log, const ServerSettings& settings);

  // Binds the listening socket and returns the address, with the port the system chose when 0
  // was asked. Throws std::runtime_error when the address cannot be bound.
  ListenAddress bind();
  // Serves until stop(); the exchanges in flight are finished before it returns.
  void serve();
  // May be called from any thread, also while serve() starts; returns at once after serve().
  void stop();

 private:
  void _route();
  using Route = httplib::Server& (httplib::Server::*)(const std::string&, httplib::Server::Handler);

  // Answers the methods a path does not take with 405 and the ones it does.
  void _refuse(const std::string& pattern, const char* allowed,
               std::initializer_list<Route> methods);
  void _health(httplib::Response& response);

  httplib::Server _http;
  ConnectionPool& _pool;
  SyncEndpoint _endpoint;
  ServerSettings _settings;
  std::atomic<bool> _served = false;
};

}  // namespace tickvale::syncd
