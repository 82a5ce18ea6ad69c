#pragma once

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace tickvale::syncd::testing {

// A reminder as a device uploads it, with the fields tests vary up front.
nlohmann::json change(const std::string& syncId, std::int64_t updatedAt,
                      const std::string& text = "buy bread");

struct SyncReply {
  int status = 0;
  std::string body;
  // The body as JSON; discarded when it is not JSON.
  nlohmann::json json;
};

// One device's HTTP client for a server on 127.0.0.1; connection errors read as status 0.
class SyncClient {
 public:
  SyncClient(int port, std::string key);

  SyncReply exchange(std::int64_t cursor, const std::vector<nlohmann::json>& changes,
                     const std::string& path = "/v1/sync");
  SyncReply post(const std::string& path, const std::string& body);
  SyncReply send(const std::string& method, const std::string& path);

 private:
  static SyncReply _reply(const httplib::Result& result);

  httplib::Client _http;
  std::string _key;
};

}  // namespace tickvale::syncd::testing
