/*
 * Runs a trivial query on a pooled connection and turns a std::exception from either step into a
 * 503 answer, so it does not escape into the calling worker.
 */
#include "http/health_check.h"

#include "protocol/exchange_outcome.h"

namespace tickvale::syncd {

HttpAnswer checkHealth(ConnectionPool& pool) {
  try {
    pool.withConnection([](SqlConnection& connection) { connection.run("SELECT 1"); });
    return HttpAnswer{.status = 200, .body = R"({"status":"ok"})"};
  } catch (const std::exception&) {
    return HttpAnswer{.status = 503, .body = errorJson("database unavailable")};
  }
}

}  // namespace tickvale::syncd
