#pragma once

#include "http/http_answer.h"
#include "storage/connection_pool.h"

namespace tickvale::syncd {

// GET /healthz for load balancers: 200 while the database answers, 503 while it does not.
HttpAnswer checkHealth(ConnectionPool& pool);

}  // namespace tickvale::syncd
