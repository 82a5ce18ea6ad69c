#pragma once

#include <memory>
#include <optional>
#include <thread>

#include "http/exchange_log.h"
#include "http/sync_http_server.h"
#include "storage/connection_pool.h"
#include "storage/storage_location.h"

namespace tickvale::syncd::testing {

// The real server on 127.0.0.1, on a port the system picks, run on threads of the test.
class InProcessServer {
 public:
  // Serves HTTPS when tls is given.
  InProcessServer(const StorageLocation& storage, bool openRegistration,
                  std::optional<TlsFiles> tls = std::nullopt);
  InProcessServer(const InProcessServer&) = delete;
  InProcessServer& operator=(const InProcessServer&) = delete;
  ~InProcessServer();

  int port() const { return _port; }
  std::string origin() const;
  ConnectionPool& pool() { return *_pool; }

 private:
  // Exchanges are logged to /dev/null; the process tests read the real log.
  int _logFd;
  ExchangeLog _log;
  std::unique_ptr<ConnectionPool> _pool;
  std::unique_ptr<SyncHttpServer> _server;
  int _port = 0;
  bool _tls = false;
  std::thread _thread;
};

}  // namespace tickvale::syncd::testing
