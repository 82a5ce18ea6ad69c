/*
 * Drives one connection as a chain of asynchronous steps: wait for a request, read its headers,
 * check the key, read the body, run the exchange, write the answer, then wait again or close.
 * Blocking work leaves the strand through _offload and its result comes back to it, so the
 * session's members need no lock. Each pending handler holds a shared pointer to the session; a
 * step that returns without starting another drops the last one, which closes the socket and gives
 * back the connection's slot. _answer is the common way out and needs the parser of the current
 * request.
 */
#include "http/http_session.h"

#include <boost/asio/dispatch.hpp>
#include <boost/asio/post.hpp>

#include "health_check.h"
#include "protocol/exchange_outcome.h"

namespace tickvale::syncd {
namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;

// Read at once when a request begins, so that the wait for its first byte needs no buffer.
constexpr std::size_t kFirstRead = 4096;
// What a refused client may still send, and for how long, before the connection is closed: its
// answer then reaches it instead of being lost to a reset.
constexpr std::size_t kMaxDrainBytes = 1024 * 1024;
// Set once for the whole drain, not renewed by each read, so a client that trickles bytes cannot
// prolong it.
constexpr std::chrono::seconds kDrainTime{2};
// How soon a client told "busy" may try again.
constexpr const char* kRetryAfterSeconds = "1";

HttpAnswer refusal(int status, const std::string& reason) {
  return HttpAnswer{.status = status, .body = errorJson(reason), .closeConnection = true};
}

// Beast reports its parsing errors in one category, so comparing categories covers them together.
// The two exceptions mean that the client closed the connection, between requests or in the middle
// of one, and get no answer.
bool isHttpSyntaxError(const beast::error_code& error) {
  return error.category() == http::make_error_code(http::error::bad_method).category() &&
         error != http::error::end_of_stream && error != http::error::partial_message;
}

}  // namespace

// _services holds references, so the endpoint, pool, workers and stopping flag must outlive each
// session.
template <class Stream>
HttpSession<Stream>::HttpSession(Stream stream, OpenConnections::Slot slot,
                                 const SessionServices& services)
    : _stream(std::move(stream)), _slot(std::move(slot)), _services(services) {}

template <class Stream>
void HttpSession<Stream>::start() {
  // Needs the session to be owned by a shared_ptr already, so it cannot move to the constructor.
  // The pointer is weak because the session owns the slot, and the entry must not keep the session
  // alive.
  _slot.track(this->weak_from_this());
  // A new connection has the time of one request for its handshake and its first request.
  _tcp().expires_after(SessionLimits::kRequestTime);
  if constexpr (std::is_same_v<Stream, TlsStream>) {
    _stream.async_handshake(asio::ssl::stream_base::server,
                            [self = this->shared_from_this()](ErrorCode error) {
                              if (!error) self->_awaitRequest(true);
                            });
  } else {
    asio::dispatch(_stream.get_executor(),
                   [self = this->shared_from_this()] { self->_awaitRequest(true); });
  }
}

template <class Stream>
void HttpSession<Stream>::stopWhenIdle() {
  // May be called from another thread, so the look at _idle is posted to the strand, where the
  // other steps change it.
  asio::post(_stream.get_executor(), [self = this->shared_from_this()] {
    // Cancelling makes the pending read complete with an error, which ends the session. A busy
    // session is left alone: _answer sees the stopping flag and does not keep the connection open.
    if (self->_idle) self->_tcp().cancel();
  });
}

template <class Stream>
void HttpSession<Stream>::_awaitRequest(bool first) {
  if (_services.stopping) return;
  if (_buffer.size() > 0) {
    // A request sent before the answer to the last one has its time from now.
    if (!first) _tcp().expires_after(SessionLimits::kRequestTime);
    // Bytes already in the buffer belong to the next request; waiting on the socket first could
    // stall although that request has arrived.
    return _readHeader();
  }
  _idle = true;
  if (!first) _tcp().expires_after(SessionLimits::kIdleTime);
  _stream.async_read_some(_buffer.prepare(kFirstRead), [self = this->shared_from_this(), first](
                                                           ErrorCode error, std::size_t read) {
    self->_idle = false;
    if (error) return;
    self->_buffer.commit(read);
    // The first byte ends the idle time of 30 seconds and starts the 10 seconds for the request.
    // On a new connection the deadline set in start keeps running instead.
    if (!first) self->_tcp().expires_after(SessionLimits::kRequestTime);
    self->_readHeader();
  });
}

template <class Stream>
void HttpSession<Stream>::_readHeader() {
  // A parser serves one message only, so each request gets a fresh one, with its limits set before
  // reading starts.
  _parser.emplace();
  _parser->header_limit(SessionLimits::kMaxHeaderBytes);
  _parser->body_limit(SessionLimits::kMaxBodyBytes);
  http::async_read_header(
      _stream, _buffer, *_parser,
      [self = this->shared_from_this()](ErrorCode error, std::size_t) { self->_onHeader(error); });
}

template <class Stream>
void HttpSession<Stream>::_onHeader(ErrorCode error) {
  // The length is checked against the limit with the headers, before any of the body is read.
  if (error == http::error::body_limit) {
    return _answer(refusal(413, "request body is larger than 16 MiB"));
  }
  if (error == http::error::header_limit) {
    return _answer(refusal(431, "request headers are larger than 8 KiB"));
  }
  // Must come after the two limit checks: those errors share the same category and would otherwise
  // be answered 400.
  if (isHttpSyntaxError(error)) return _answer(refusal(400, "malformed HTTP request"));
  if (error) return;
  const Request& request = _parser->get();
  const RequestRoute route = RequestRoute::of(request.method_string(), request.target());
  switch (route.kind) {
    case RouteKind::sync:
      return _onSyncHeader();
    case RouteKind::health:
      // The query may block, so it runs on a worker. Capturing this is enough here, as _offload
      // holds the session until the result is handled.
      return _offload([this] { return checkHealth(_services.pool); },
                      [this](HttpAnswer answer) { _answer(std::move(answer)); });
    case RouteKind::wrongMethod:
      return _answer(HttpAnswer{.status = 405, .body = errorJson("method not allowed")},
                     route.allowed);
    case RouteKind::notFound:
      return _answer(HttpAnswer{.status = 404, .body = errorJson("not found")});
  }
}

template <class Stream>
void HttpSession<Stream>::_onSyncHeader() {
  const Request& request = _parser->get();
  // A chunked body has no length to check before it is read.
  if (request.count(http::field::transfer_encoding) > 0 || !_parser->content_length()) {
    return _answer(refusal(411, "a request body needs a Content-Length"));
  }
  // The key is checked before the body is read, so an unknown key costs no body buffer. The
  // deadline is not renewed, so headers, key check and body share the same 10 seconds.
  _offload(
      [this, authorization = std::string(request[http::field::authorization])] {
        return _services.endpoint.refuseKey(authorization);
      },
      [this](std::optional<HttpAnswer> refused) {
        if (refused) return _answer(std::move(*refused));
        _readBody();
      });
}

template <class Stream>
void HttpSession<Stream>::_readBody() {
  const auto read = [self = this->shared_from_this()] {
    http::async_read(self->_stream, self->_buffer, *self->_parser,
                     [self](ErrorCode error, std::size_t) { self->_onBody(error); });
  };
  // Such a client holds its body back until it is told to go on, which happens only here, after
  // the key was accepted.
  if (!beast::iequals(_parser->get()[http::field::expect], "100-continue")) return read();
  // Kept in a member because async_write uses the message until the write completes.
  _continue = {http::status::continue_, _parser->get().version()};
  http::async_write(_stream, _continue, [read](ErrorCode error, std::size_t) {
    if (!error) read();
  });
}

template <class Stream>
void HttpSession<Stream>::_onBody(ErrorCode error) {
  if (error) return;
  // Only the body is moved out, which spares a copy of up to 16 MiB; _answer still needs the
  // method, version and keep-alive setting left in the parser.
  _offload(
      [this, authorization = std::string(_parser->get()[http::field::authorization]),
       body = std::move(_parser->get().body())]() mutable {
        return _services.endpoint.exchange(authorization, std::move(body));
      },
      [this](HttpAnswer answer) { _answer(std::move(answer)); });
}

// Runs work on an exchange worker and then, back on this session's strand, hands its result to
// then; a full queue is answered "busy" at once.
template <class Stream>
template <typename Work, typename Then>
void HttpSession<Stream>::_offload(Work work, Then then) {
  auto self = this->shared_from_this();
  const bool queued =
      _services.workers.trySubmit([self, work = std::move(work), then = std::move(then)]() mutable {
        // The capture result = work() is evaluated here on the worker, before the post; only then
        // itself runs on the strand.
        asio::post(
            self->_stream.get_executor(),
            [self, then = std::move(then), result = work()]() mutable { then(std::move(result)); });
      });
  if (!queued) {
    _answer(refusal(503, "the server is busy; try again shortly"), nullptr, true);
  }
}

template <class Stream>
void HttpSession<Stream>::_answer(HttpAnswer answer, const char* allow, bool busy) {
  const Request& request = _parser->get();
  // A body left unread would be taken for the next request.
  const bool bodyUnread = !_parser->is_done();
  // A 404 to a request whose body was not read closes the connection, while a completed health
  // check may keep it open.
  const bool keepAlive =
      request.keep_alive() && !bodyUnread && !answer.closeConnection && !_services.stopping;
  _response = {static_cast<http::status>(answer.status), request.version() == 10 ? 10 : 11};
  _response.set(http::field::content_type, "application/json");
  if (allow != nullptr) _response.set(http::field::allow, allow);
  if (busy) _response.set(http::field::retry_after, kRetryAfterSeconds);
  _response.keep_alive(keepAlive);
  _response.content_length(answer.body.size());
  // A HEAD reply still announces the length that the body would have, such as 15 for
  // {"status":"ok"}, but sends none.
  if (request.method() != http::verb::head) _response.body() = std::move(answer.body);
  // Ends the life of request, so everything taken from it has to be read above this line.
  _parser.reset();
  _tcp().expires_after(SessionLimits::kReplyTime);
  http::async_write(
      _stream, _response,
      [self = this->shared_from_this(), keepAlive, bodyUnread](ErrorCode error, std::size_t) {
        self->_onWritten(error, keepAlive, bodyUnread);
      });
}

template <class Stream>
void HttpSession<Stream>::_onWritten(ErrorCode error, bool keepAlive, bool bodyUnread) {
  // Frees the body that was sent, so an idle connection does not hold on to a large answer.
  _response = {};
  if (error) return;
  if (keepAlive) return _awaitRequest(false);
  ErrorCode ignored;
  // Closes the sending side only: the client sees the end of the answer while its remaining bytes
  // can still be received.
  _tcp().socket().shutdown(asio::ip::tcp::socket::shutdown_send, ignored);
  if (bodyUnread) _drain();
}

template <class Stream>
void HttpSession<Stream>::_drain() {
  _tcp().expires_after(kDrainTime);
  _buffer.clear();
  _discardReceived();
}

template <class Stream>
void HttpSession<Stream>::_discardReceived() {
  // Reads below TLS, since the bytes are thrown away undecrypted. Nothing is committed to the
  // buffer, so each round reuses the same space.
  _tcp().async_read_some(_buffer.prepare(kFirstRead),
                         [self = this->shared_from_this()](ErrorCode error, std::size_t read) {
                           self->_drained += read;
                           // The total is checked after each read, so it can pass the limit of 1
                           // MiB by at most 4095 bytes.
                           if (!error && self->_drained < kMaxDrainBytes) self->_discardReceived();
                         });
}

// The member templates are defined in this source file, so both stream types are instantiated here
// for the extern declarations in the header.
template class HttpSession<PlainStream>;
template class HttpSession<TlsStream>;

}  // namespace tickvale::syncd
