/*
 * Answers one sync request and logs it, whatever its result. handle() times the request and turns
 * the Answer from _answer() into the response. _answer() goes from key to body to database and
 * returns early at the first refusal, filling the shared ExchangeRecord on the way, so the log
 * line shows how far the request came.
 */
#include "http/sync_endpoint.h"

#include <chrono>

#include "protocol/bad_request.h"
#include "protocol/exchange_outcome.h"
#include "protocol/sync_request_body.h"
#include "storage/account_directory.h"
#include "storage/storage_failure.h"
#include "storage/sync_ledger.h"

namespace tickvale::syncd {
namespace {

constexpr int kUnauthorized = 401;

// The app recognises "unlinked" in a 401 body and shows its own explanation.
std::string unlinkedJson() {
  return errorJson("unlinked: this sync key is not linked to an account on this server");
}

}  // namespace

SyncEndpoint::SyncEndpoint(ConnectionPool& pool, const ExchangeLog& log, bool openRegistration)
    : _pool(pool), _log(log), _openRegistration(openRegistration) {}

void SyncEndpoint::handle(const httplib::Request& request, httplib::Response& response) {
  const auto started = std::chrono::steady_clock::now();
  ExchangeRecord record;
  // This answer stands when _answer() throws. The client sees only the general message, while the
  // description of the failure goes to the log.
  Answer answer{500, errorJson("the server's database failed")};
  try {
    answer = _answer(request, record);
  } catch (const std::exception& failure) {
    _log.note("exchange failed: " + describeStorageFailure(failure));
  }
  response.status = answer.status;
  response.set_content(answer.body, "application/json");
  record.status = answer.status;
  record.duration = std::chrono::steady_clock::now() - started;
  _log.exchange(record);
}

SyncEndpoint::Answer SyncEndpoint::_answer(const httplib::Request& request,
                                           ExchangeRecord& record) {
  const std::optional<AccountKey> key =
      AccountKey::fromAuthorization(request.get_header_value("Authorization"));
  if (!key) return {kUnauthorized, unlinkedJson()};
  // Set before anything else can fail, so that refused and failed exchanges are also logged under
  // their account.
  record.account = key->logTag();

  SyncRequestBody body;
  try {
    body = SyncRequestBody::parse(request.body);
  } catch (const BadRequest& bad) {
    return {400, errorJson(bad.what())};
  }
  record.changes = body.changes.size();

  // Leased only after the body has parsed, so a malformed request never occupies a connection. The
  // lease lasts until the reply has been built.
  const ConnectionPool::Lease connection = _pool.lease();
  SyncLedger ledger(*connection);
  std::optional<ExchangeOutcome> outcome = ledger.exchange(*key, body.cursor, body.changes);
  // An empty outcome means that the key is not linked. With open registration the key is linked
  // and the same exchange is run once more; a second empty outcome is answered with 401.
  if (!outcome && _openRegistration && key->isWellFormed()) {
    AccountDirectory(*connection).link(*key);
    outcome = ledger.exchange(*key, body.cursor, body.changes);
  }
  if (!outcome) return {kUnauthorized, unlinkedJson()};

  record.applied = outcome->applied.size();
  record.rejected = outcome->rejected.size();
  record.items = outcome->items.size();
  return {200, outcome->toJson()};
}

}  // namespace tickvale::syncd
