/*
 * Writes exchange results and errors as compact JSON. toJson and itemJsonBytes share itemJson, so
 * the size measured for an item matches the bytes it takes in the reply.
 */
#include "protocol/exchange_outcome.h"

#include <nlohmann/json.hpp>

namespace tickvale::syncd {
namespace {

using Json = nlohmann::ordered_json;

// An empty optional becomes an explicit null, so the item keeps the key.
template <typename T>
Json orNull(const std::optional<T>& value) {
  return value ? Json(*value) : Json(nullptr);
}

Json itemJson(const StoredReminder& stored) {
  const ReminderRecord& r = stored.reminder;
  return Json{{"sync_id", r.syncId},
              {"text", r.text},
              {"origin", orNull(r.origin)},
              {"origin_url", orNull(r.originUrl)},
              {"due_at", r.dueAt},
              {"status", r.status},
              {"next_nag_at", orNull(r.nextNagAt)},
              {"nag_count", r.nagCount},
              {"created_at", r.createdAt},
              {"updated_at", r.updatedAt},
              {"seq", stored.seq}};
}

}  // namespace

std::string ExchangeOutcome::toJson() const {
  // Starts as an array so that no items give []; a default Json would be written as null.
  Json list = Json::array();
  for (const StoredReminder& item : items) list.push_back(itemJson(item));
  const Json reply{
      {"applied", applied}, {"rejected", rejected}, {"items", std::move(list)}, {"cursor", cursor}};
  return reply.dump();
}

// Separators are not counted: two items take their two sizes plus one comma.
std::size_t ExchangeOutcome::itemJsonBytes(const StoredReminder& item) {
  return itemJson(item).dump().size();
}

std::string errorJson(const std::string& message) { return Json{{"error", message}}.dump(); }

}  // namespace tickvale::syncd
