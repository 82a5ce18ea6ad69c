#pragma once

#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/ssl.hpp>

#include <atomic>
#include <chrono>
#include <memory>
#include <optional>
#include <string>

#include "http/exchange_workers.h"
#include "http/http_answer.h"
#include "http/open_connections.h"
#include "http/request_route.h"
#include "http/sync_endpoint.h"
#include "storage/connection_pool.h"

namespace tickvale::syncd {

// What every connection's session shares with the server.
struct SessionServices {
  SyncEndpoint& endpoint;
  ConnectionPool& pool;
  ExchangeWorkers& workers;
  const std::atomic<bool>& stopping;
};

// The limits a client is held to, counted in bytes and from the first byte of a request.
struct SessionLimits {
  static constexpr std::size_t kMaxHeaderBytes = 8 * 1024;
  static constexpr std::size_t kMaxBodyBytes = 16 * 1024 * 1024;
  // Headers and body of one request, the TLS handshake included on a new connection.
  static constexpr std::chrono::seconds kRequestTime{10};
  // Between the requests of a kept-alive connection.
  static constexpr std::chrono::seconds kIdleTime{30};
  // To take a reply, however large.
  static constexpr std::chrono::seconds kReplyTime{10};
};

using PlainStream = boost::beast::tcp_stream;
using TlsStream = boost::beast::ssl_stream<boost::beast::tcp_stream>;

// One client connection, from its first byte to its close: reads each request's headers, refuses
// what the headers already rule out (no length, too long, an unknown key) before reading any of
// the body, hands the work to the exchange workers and writes their answer. Every read runs under
// a deadline, so a client that sends slowly or not at all costs a little memory and, after its
// deadline, nothing. Runs on its own strand.
template <class Stream>
class HttpSession : public StoppableSession,
                    public std::enable_shared_from_this<HttpSession<Stream>> {
 public:
  HttpSession(Stream stream, OpenConnections::Slot slot, const SessionServices& services);

  void start();
  void stopWhenIdle() override;

 private:
  using Request = boost::beast::http::request<boost::beast::http::string_body>;
  using Parser = boost::beast::http::request_parser<boost::beast::http::string_body>;
  using ErrorCode = boost::beast::error_code;

  boost::beast::tcp_stream& _tcp() { return boost::beast::get_lowest_layer(_stream); }
  void _awaitRequest(bool first);
  void _readHeader();
  void _onHeader(ErrorCode error);
  void _onSyncHeader();
  void _readBody();
  void _onBody(ErrorCode error);
  template <typename Work, typename Then>
  void _offload(Work work, Then then);
  void _answer(HttpAnswer answer, const char* allow = nullptr, bool busy = false);
  void _onWritten(ErrorCode error, bool keepAlive, bool bodyUnread);
  // Reads what a refused client still sends, for a bounded time, so that closing does not reset
  // the connection before the client has read its answer.
  void _drain();
  void _discardReceived();

  Stream _stream;
  OpenConnections::Slot _slot;
  SessionServices _services;
  boost::beast::flat_buffer _buffer;
  std::optional<Parser> _parser;
  boost::beast::http::response<boost::beast::http::string_body> _response;
  boost::beast::http::response<boost::beast::http::empty_body> _continue;
  // Waiting for a request that has not begun: what a stopping server closes at once.
  bool _idle = false;
  std::size_t _drained = 0;
};

extern template class HttpSession<PlainStream>;
extern template class HttpSession<TlsStream>;

}  // namespace tickvale::syncd
