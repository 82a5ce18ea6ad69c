#pragma once

#include <string>
#include <string_view>

#include "accounts/account_key.h"
#include "http/exchange_log.h"
#include "http/http_answer.h"
#include "storage/connection_pool.h"

namespace tickvale::syncd {

// POST …/v1/sync: authenticates the bearer key, checks the whole body, runs the exchange and
// logs it. Both calls run on the exchange workers.
class SyncEndpoint {
 public:
  // With openRegistration, a well-formed key that is not linked yet is linked on first use.
  SyncEndpoint(ConnectionPool& pool, const ExchangeLog& log, bool openRegistration);

  // Asked from the request's headers, before any of its body is read: a refusal (logged) for a
  // key that may not exchange here, none for one that may.
  std::optional<HttpAnswer> refuseKey(std::string_view authorization);
  // The body is dropped as soon as it is read: of a body of megabytes only its changes stay.
  HttpAnswer exchange(std::string_view authorization, std::string body);

 private:
  HttpAnswer _answer(std::string_view authorization, std::string body, ExchangeRecord& record);
  bool _mayExchange(const AccountKey& key);
  // Runs answer for the log: the record it fills, the status and the time taken.
  template <typename Answer>
  HttpAnswer _logged(Answer&& answer);

  ConnectionPool& _pool;
  const ExchangeLog& _log;
  bool _openRegistration;
};

}  // namespace tickvale::syncd
