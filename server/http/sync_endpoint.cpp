/*
 * Turns a bearer key and a body into an HTTP reply in two steps: refuseKey judges the key alone,
 * and exchange does the storage work. exchange parses the key again and finds out for itself
 * whether it is linked, so its answer does not depend on what refuseKey found. Both reply through
 * _logged, which writes the log record; a key that refuseKey lets pass leaves no record at that
 * step.
 */
#include "http/sync_endpoint.h"

#include <chrono>
#include <utility>

#include "protocol/bad_request.h"
#include "protocol/exchange_outcome.h"
#include "protocol/sync_request_body.h"
#include "storage/account_directory.h"
#include "storage/storage_failure.h"
#include "storage/sync_ledger.h"

namespace tickvale::syncd {
namespace {

// The app recognises "unlinked" in a 401 body and shows its own explanation. The connection
// ends: a client without a key has nothing more to send.
HttpAnswer unlinked() {
  return HttpAnswer{
      .status = 401,
      .body = errorJson("unlinked: this sync key is not linked to an account on this server"),
      .closeConnection = true};
}

}  // namespace

SyncEndpoint::SyncEndpoint(ConnectionPool& pool, const ExchangeLog& log, bool openRegistration)
    : _pool(pool), _log(log), _openRegistration(openRegistration) {}

template <typename Answer>
HttpAnswer SyncEndpoint::_logged(Answer&& answer) {
  const auto started = std::chrono::steady_clock::now();
  ExchangeRecord record;
  // Stands as the reply when answer throws: the client gets this general text, while the described
  // failure goes to the log. Fields that answer had already filled, such as account, stay in the
  // record.
  HttpAnswer reply{.status = 500, .body = errorJson("the server's database failed")};
  try {
    reply = answer(record);
  } catch (const std::exception& failure) {
    _log.note("exchange failed: " + describeStorageFailure(failure));
  }
  record.status = reply.status;
  record.duration = std::chrono::steady_clock::now() - started;
  _log.exchange(record);
  return reply;
}

std::optional<HttpAnswer> SyncEndpoint::refuseKey(std::string_view authorization) {
  const std::optional<AccountKey> key = AccountKey::fromAuthorization(authorization);
  // With open registration a well-formed key passes without a database lookup; exchange links it
  // if needed.
  if (key && _openRegistration && key->isWellFormed()) return std::nullopt;
  if (key) {
    try {
      if (_mayExchange(*key)) return std::nullopt;
    } catch (const std::exception&) {
      // Told apart, and logged, by the exchange that follows.
      return std::nullopt;
    }
  }
  return _logged([&](ExchangeRecord& record) {
    if (key) record.account = key->logTag();
    return unlinked();
  });
}

HttpAnswer SyncEndpoint::exchange(std::string_view authorization, std::string body) {
  return _logged(
      [&](ExchangeRecord& record) { return _answer(authorization, std::move(body), record); });
}

bool SyncEndpoint::_mayExchange(const AccountKey& key) {
  return _pool.withConnection(
      [&](SqlConnection& connection) { return AccountDirectory(connection).isLinked(key); });
}

HttpAnswer SyncEndpoint::_answer(std::string_view authorization, std::string body,
                                 ExchangeRecord& record) {
  const std::optional<AccountKey> key = AccountKey::fromAuthorization(authorization);
  if (!key) return unlinked();
  record.account = key->logTag();

  SyncRequestBody request;
  try {
    // The body moves into a temporary that lives until parse has returned, so the string_view
    // stays valid, and its memory is released before a database connection is asked for.
    request = SyncRequestBody::parse(std::exchange(body, std::string()));
  } catch (const BadRequest& bad) {
    return HttpAnswer{.status = 400, .body = errorJson(bad.what())};
  }
  record.changes = request.changes.size();

  const std::optional<ExchangeOutcome> outcome =
      _pool.withConnection([&](SqlConnection& connection) {
        SyncLedger ledger(connection);
        std::optional<ExchangeOutcome> found =
            ledger.exchange(*key, request.cursor, request.changes);
        // No outcome is taken as an unlinked key. The result of link is ignored: false means the
        // key was linked in the meantime, and the second attempt is due either way. If that finds
        // nothing too, the answer is 401.
        if (!found && _openRegistration && key->isWellFormed()) {
          AccountDirectory(connection).link(*key);
          found = ledger.exchange(*key, request.cursor, request.changes);
        }
        return found;
      });
  if (!outcome) return unlinked();

  record.applied = outcome->applied.size();
  record.rejected = outcome->rejected.size();
  record.items = outcome->items.size();
  return HttpAnswer{.status = 200, .body = outcome->toJson()};
}

}  // namespace tickvale::syncd
