#include "http/sync_http_server.h"

#include <chrono>
#include <stdexcept>
#include <thread>

#include "protocol/exchange_outcome.h"

namespace tickvale::syncd {
namespace {

// The app's default address ends in "/sync", so both forms of the path are served.
const std::string kSyncPath = R"(/(sync/)?v1/sync)";
const std::string kHealthPath = "/healthz";

// An idle kept-alive connection holds a thread, and delays a stop, this long at most.
constexpr time_t kKeepAliveSeconds = 3;
// Requests on one connection before the server closes it. The library's 5 has busy clients
// reconnect all the time, and a burst of reconnections overflows the listen backlog: a dropped
// connection attempt is retried only after a second.
constexpr std::size_t kRequestsPerConnection = 1000;

std::string reasonFor(int status) {
  switch (status) {
    case 404:
      return "not found";
    case 411:
      return "a request body needs a Content-Length";
    case 413:
      return "request body is larger than 16 MiB";
    default:
      return "request refused";
  }
}

}  // namespace

SyncHttpServer::SyncHttpServer(ConnectionPool& pool, const ExchangeLog& log,
                               const ServerSettings& settings)
    : _pool(pool), _endpoint(pool, log, settings.openRegistration), _settings(settings) {
  const std::size_t threads = settings.threads;
  _http.new_task_queue = [threads] { return new httplib::ThreadPool(threads); };
  _http.set_payload_max_length(kMaxBodyBytes);
  _http.set_keep_alive_timeout(kKeepAliveSeconds);
  _http.set_keep_alive_max_count(kRequestsPerConnection);
  // A reply goes out as headers and body; Nagle's algorithm would hold the body back for the
  // client's delayed acknowledgement, some 40 ms an exchange.
  _http.set_tcp_nodelay(true);
  _route();
}

ListenAddress SyncHttpServer::bind() {
  ListenAddress bound = _settings.listen;
  if (bound.port == 0) {
    bound.port = _http.bind_to_any_port(bound.host.c_str());
  } else if (!_http.bind_to_port(bound.host.c_str(), bound.port)) {
    bound.port = -1;
  }
  if (bound.port <= 0) throw std::runtime_error("cannot listen on " + _settings.listen.toUrl());
  return bound;
}

void SyncHttpServer::serve() {
  _http.listen_after_bind();
  _served = true;
}

void SyncHttpServer::stop() {
  // The library ignores a stop that comes before its loop runs; serve() is about to start it.
  while (!_http.is_running() && !_served) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  _http.stop();
}

void SyncHttpServer::_route() {
  // A chunked body has no length to check before it is read, and its reading has no limit.
  _http.set_pre_routing_handler([](const httplib::Request& request, httplib::Response& response) {
    if (!request.has_header("Transfer-Encoding"))
      return httplib::Server::HandlerResponse::Unhandled;
    response.status = 411;
    response.set_header("Connection", "close");
    return httplib::Server::HandlerResponse::Handled;
  });
  _http.Post(kSyncPath, [this](const httplib::Request& request, httplib::Response& response) {
    _endpoint.handle(request, response);
  });
  _http.Get(kHealthPath,
            [this](const httplib::Request&, httplib::Response& response) { _health(response); });
  using S = httplib::Server;
  _refuse(kSyncPath, "POST", {&S::Get, &S::Put, &S::Patch, &S::Delete, &S::Options});
  _refuse(kHealthPath, "GET, HEAD", {&S::Post, &S::Put, &S::Patch, &S::Delete, &S::Options});
  _http.set_error_handler(httplib::Server::HandlerWithResponse(
      [](const httplib::Request&, httplib::Response& response) {
        if (!response.body.empty()) return httplib::Server::HandlerResponse::Unhandled;
        response.set_content(errorJson(reasonFor(response.status)), "application/json");
        return httplib::Server::HandlerResponse::Handled;
      }));
}

void SyncHttpServer::_refuse(const std::string& pattern, const char* allowed,
                             std::initializer_list<Route> methods) {
  const auto refuse = [allowed](const httplib::Request&, httplib::Response& response) {
    response.status = 405;
    response.set_header("Allow", allowed);
    response.set_content(errorJson("method not allowed"), "application/json");
  };
  for (const Route method : methods) (_http.*method)(pattern, refuse);
}

void SyncHttpServer::_health(httplib::Response& response) {
  try {
    const ConnectionPool::Lease connection = _pool.lease();
    connection->run("SELECT 1");
    response.set_content(R"({"status":"ok"})", "application/json");
  } catch (const std::exception&) {
    response.status = 503;
    response.set_content(errorJson("database unavailable"), "application/json");
  }
}

}  // namespace tickvale::syncd
