/*
 * Turns the raw text of a sync request into typed records, or throws at the first fault so that no
 * half-read request comes out. The text is parsed into one JSON document under a depth limit, the
 * list of changes is measured before its elements are read, and each element then becomes a record
 * in the order it was sent. Each element gets a path, such as changes[3], for use in error
 * messages.
 */
#include "protocol/sync_request_body.h"

#include <nlohmann/json.hpp>

#include <string>

#include "protocol/bad_request.h"
#include "protocol/json_fields.h"

namespace tickvale::syncd {
namespace {

// Sync ids are UUIDs; a bound keeps the account's index small whatever a client sends.
constexpr std::size_t kMaxSyncIdBytes = 128;

// Not derived from the JSON library's exceptions, so parseDocument can tell too much nesting from
// bad syntax.
struct TooDeep {};

nlohmann::json parseDocument(std::string_view body) {
  const auto limitDepth = [](int depth, nlohmann::json::parse_event_t event, nlohmann::json&) {
    const bool opens = event == nlohmann::json::parse_event_t::object_start ||
                       event == nlohmann::json::parse_event_t::array_start;
    // The outermost bracket arrives with depth 0, so 16 levels pass and the bracket that opens a
    // 17th, at depth 16, ends the parse.
    if (opens && depth >= SyncRequestBody::kMaxDepth) throw TooDeep{};
    return true;
  };
  try {
    return nlohmann::json::parse(body.begin(), body.end(), limitDepth);
  } catch (const nlohmann::json::exception&) {
    throw BadRequest("body is not valid JSON");
  } catch (const TooDeep&) {
    throw BadRequest("body is nested too deeply");
  }
}

std::string readSyncId(const JsonFields& change, const std::string& where) {
  std::string syncId = change.requiredText("sync_id");
  if (syncId.empty()) throw BadRequest(where + ".sync_id is empty");
  // Bytes count, not characters: 128 pass, 129 do not.
  if (syncId.size() > kMaxSyncIdBytes) throw BadRequest(where + ".sync_id is too long");
  return syncId;
}

ReminderRecord readChange(const nlohmann::json& value, std::size_t index) {
  const std::string where = "changes[" + std::to_string(index) + "]";
  const JsonFields change(value, where);
  // Members are initialized in the order written, so sync_id is checked before any other field is
  // read.
  return ReminderRecord{.syncId = readSyncId(change, where),
                        .text = change.optionalText("text").value_or(""),
                        .origin = change.optionalText("origin"),
                        .originUrl = change.optionalText("origin_url"),
                        .dueAt = change.requiredNumber("due_at"),
                        .status = change.optionalText("status").value_or("scheduled"),
                        .nextNagAt = change.optionalNumber("next_nag_at"),
                        .nagCount = change.optionalNumber("nag_count").value_or(0),
                        .createdAt = change.requiredNumber("created_at"),
                        .updatedAt = change.requiredNumber("updated_at")};
}

}  // namespace

SyncRequestBody SyncRequestBody::parse(std::string_view body) {
  const nlohmann::json document = parseDocument(body);
  const JsonFields fields(document, std::string());
  const nlohmann::json& changes = fields.requiredArray("changes");
  // Exactly 500 changes pass; with 501, none of them is read.
  if (changes.size() > kMaxChanges) {
    throw BadRequest("changes holds more than " + std::to_string(kMaxChanges) + " reminders");
  }
  SyncRequestBody request{.cursor = fields.requiredCount("cursor"), .changes = {}};
  request.changes.reserve(changes.size());
  for (std::size_t i = 0; i < changes.size(); ++i) {
    request.changes.push_back(readChange(changes[i], i));
  }
  return request;
}

}  // namespace tickvale::syncd
