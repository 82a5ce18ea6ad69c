/*
 * Builds sync requests as JSON, passes them to one httplib client and turns each result into a
 * SyncReply. exchange() goes through post(), which adds the key as a bearer token, while send()
 * carries neither key nor body.
 */
#include "sync_client.h"

namespace tickvale::syncd::testing {

nlohmann::json change(const std::string& syncId, std::int64_t updatedAt, const std::string& text) {
  return {{"sync_id", syncId},
          {"text", text},
          {"origin", nullptr},
          {"origin_url", nullptr},
          {"due_at", 1'800'000'000'000},
          {"status", "scheduled"},
          {"next_nag_at", nullptr},
          {"nag_count", 0},
          {"created_at", 1'700'000'000'000},
          {"updated_at", updatedAt}};
}

SyncClient::SyncClient(int port, std::string key) : _http("127.0.0.1", port), _key(std::move(key)) {
  _http.set_connection_timeout(5);
  _http.set_tcp_nodelay(true);
  _http.set_read_timeout(30);
  _http.set_write_timeout(30);
}

SyncReply SyncClient::exchange(std::int64_t cursor, const std::vector<nlohmann::json>& changes,
                               const std::string& path) {
  return post(path, nlohmann::json{{"cursor", cursor}, {"changes", changes}}.dump());
}

SyncReply SyncClient::post(const std::string& path, const std::string& body) {
  const httplib::Headers headers{{"Authorization", "Bearer " + _key}};
  return _reply(_http.Post(path.c_str(), headers, body, "application/json"));
}

SyncReply SyncClient::send(const std::string& method, const std::string& path) {
  httplib::Request request;
  request.method = method;
  request.path = path;
  return _reply(_http.send(request));
}

SyncReply SyncClient::_reply(const httplib::Result& result) {
  // No response arrived: the default reply has status 0 and a json that is null, not discarded.
  if (!result) return {};
  return SyncReply{.status = result->status,
                   .body = result->body,
                   .json = nlohmann::json::parse(result->body, nullptr, false)};
}

}  // namespace tickvale::syncd::testing
