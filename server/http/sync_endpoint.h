#pragma once

#include <httplib.h>

#include <cstdint>
#include <optional>
#include <string>

#include "accounts/account_key.h"
#include "http/exchange_log.h"
#include "storage/connection_pool.h"

namespace tickvale::syncd {

// POST …/v1/sync: authenticates the bearer key, checks the whole body, runs the exchange and
// logs it.
class SyncEndpoint {
 public:
  // With openRegistration, a well-formed key that is not linked yet is linked on first use.
  SyncEndpoint(ConnectionPool& pool, const ExchangeLog& log, bool openRegistration);

  void handle(const httplib::Request& request, httplib::Response& response);

 private:
  struct Answer {
    int status;
    std::string body;
  };

  Answer _answer(const httplib::Request& request, ExchangeRecord& record);

  ConnectionPool& _pool;
  const ExchangeLog& _log;
  bool _openRegistration;
};

}  // namespace tickvale::syncd
