#pragma once

#include <string>

namespace tickvale::syncd {

// What the server answers to one request: a status and a JSON body, and whether the connection
// ends after it (a refused client is not kept waiting for its next request).
struct HttpAnswer {
  int status = 200;
  std::string body;
  bool closeConnection = false;
};

}  // namespace tickvale::syncd
