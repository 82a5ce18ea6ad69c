/*
 * Turns the raw body into a SyncRequestBody in two passes: parseDocument builds a JSON tree while
 * BoundedDocument counts depth and values, then parse reads the fields out of that tree through
 * JsonFields. The limits on shape therefore apply while the tree is still growing, and the field
 * rules are checked afterwards. A refusal leaves as BadRequest and ends the parse at once, so a
 * caller gets the whole request or none of it.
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

// Not derived from std::exception, so the handler for the library's exceptions in parseDocument
// cannot take it for a syntax error.
struct TooDeep {};
struct TooManyValues {};

// Builds the document as the library's own builder does, refusing nesting deeper than kMaxDepth
// and more than kMaxValues values as it reads: one pass. The library's parse callback, which
// could count depth, rescans the enclosing array after every value it closes, so a body of a
// few hundred thousand empty objects took seconds of a thread per request.
class BoundedDocument {
 public:
  using Json = nlohmann::json;

  explicit BoundedDocument(Json& document) : _builder(document) {}

  bool null() { return counted() && _builder.null(); }
  bool boolean(bool value) { return counted() && _builder.boolean(value); }
  bool number_integer(Json::number_integer_t value) {
    return counted() && _builder.number_integer(value);
  }
  bool number_unsigned(Json::number_unsigned_t value) {
    return counted() && _builder.number_unsigned(value);
  }
  bool number_float(Json::number_float_t value, const Json::string_t& text) {
    return counted() && _builder.number_float(value, text);
  }
  bool string(Json::string_t& value) { return counted() && _builder.string(value); }
  bool binary(Json::binary_t& value) { return counted() && _builder.binary(value); }
  bool start_object(std::size_t size) { return opened() && _builder.start_object(size); }
  // Names are not counted; the value that follows each one is.
  bool key(Json::string_t& name) { return _builder.key(name); }
  bool end_object() { return closed() && _builder.end_object(); }
  bool start_array(std::size_t size) { return opened() && _builder.start_array(size); }
  bool end_array() { return closed() && _builder.end_array(); }
  bool parse_error(std::size_t position, const std::string& token,
                   const nlohmann::detail::exception& error) {
    return _builder.parse_error(position, token, error);
  }

 private:
  // Counts scalars and containers alike: {"cursor":0,"changes":[{}]} makes 4, for the outer
  // object, the 0, the array and the inner object. The 100,000th value still passes and the next
  // one throws.
  bool counted() {
    if (++_values > SyncRequestBody::kMaxValues) throw TooManyValues{};
    return true;
  }
  // A container is both a level and a value. Depth 16 passes and 17 throws; a change in a valid
  // body sits at depth 3, inside the body object and its array.
  bool opened() {
    if (++_depth > SyncRequestBody::kMaxDepth) throw TooDeep{};
    return counted();
  }
  bool closed() {
    --_depth;
    return true;
  }

  // Writes into the document given to the constructor, which must outlive this object.
  nlohmann::detail::json_sax_dom_parser<Json> _builder;
  int _depth = 0;
  std::size_t _values = 0;
};

nlohmann::json parseDocument(std::string_view body) {
  nlohmann::json document;
  BoundedDocument builder(document);
  try {
    // The returned bool is not needed, because the builder throws on a syntax error instead of
    // returning false.
    nlohmann::json::sax_parse(body.begin(), body.end(), &builder);
    return document;
  } catch (const nlohmann::json::exception&) {
    throw BadRequest("body is not valid JSON");
  } catch (const TooDeep&) {
    throw BadRequest("body is nested too deeply");
  } catch (const TooManyValues&) {
    throw BadRequest("body holds more than " + std::to_string(SyncRequestBody::kMaxValues) +
                     " values");
  }
}

std::string readSyncId(const JsonFields& change, const std::string& where) {
  std::string syncId = change.requiredText("sync_id");
  if (syncId.empty()) throw BadRequest(where + ".sync_id is empty");
  if (syncId.size() > kMaxSyncIdBytes) throw BadRequest(where + ".sync_id is too long");
  return syncId;
}

// The braced initializers run in written order, so of several bad fields the topmost one here is
// reported. The index goes into the message: an empty id in the fourth change gives
// "changes[3].sync_id is empty".
ReminderRecord readChange(const nlohmann::json& value, std::size_t index) {
  const std::string where = "changes[" + std::to_string(index) + "]";
  const JsonFields change(value, where);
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
  // Checked before any change is read: 500 changes pass, and 501 refuse the whole body.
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
