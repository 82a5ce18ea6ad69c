/*
 * Parses a reply body once and hands out its parts on request. The document is kept as parsed, and
 * cursor, acknowledged and items each wrap it in a fresh WireObject, so they can be called in any
 * order.
 */
#include "core/sync/sync_reply.h"

#include "core/sync/sync_failure.h"
#include "core/sync/wire_object.h"

namespace tickvale {
namespace {

// Not derived from std::exception, so the JSON handler in parse lets it through to its own handler
// and message.
struct TooDeep {};

WireObject replyObject(const nlohmann::json& document) { return WireObject(document, QString()); }

}  // namespace

SyncReply SyncReply::parse(const QByteArray& body) {
  const auto limitDepth = [](int depth, nlohmann::json::parse_event_t event, nlohmann::json&) {
    const bool opens = event == nlohmann::json::parse_event_t::object_start ||
                       event == nlohmann::json::parse_event_t::array_start;
    // The outermost bracket arrives with depth 0, so 32 nested levels pass and the 33rd throws.
    if (opens && depth >= kMaxDepth) throw TooDeep{};
    return true;
  };
  try {
    SyncReply reply(nlohmann::json::parse(body.cbegin(), body.cend(), limitDepth));
    // The temporary is dropped at once; building it is what refuses a top level that is not an
    // object.
    replyObject(reply._document);
    return reply;
  } catch (const nlohmann::json::exception&) {
    throw SyncFailure(QStringLiteral("Sync response is not valid JSON"));
  } catch (const TooDeep&) {
    throw SyncFailure(QStringLiteral("Sync response is nested too deeply"));
  }
}

SyncReply::SyncReply(nlohmann::json document) : _document(std::move(document)) {}

std::optional<qint64> SyncReply::cursor() const {
  return replyObject(_document).optionalInteger("cursor");
}

std::vector<QString> SyncReply::acknowledged() const {
  const WireObject reply = replyObject(_document);
  std::vector<QString> ids = reply.textList("applied");
  std::vector<QString> rejected = reply.textList("rejected");
  ids.insert(ids.end(), std::make_move_iterator(rejected.begin()),
             std::make_move_iterator(rejected.end()));
  return ids;
}

std::vector<RemoteReminderDto> SyncReply::items() const {
  std::vector<RemoteReminderDto> items;
  // One faulty item ends the whole call with its exception; no partial list is returned.
  for (const WireObject& item : replyObject(_document).objectList("items")) {
    items.push_back(RemoteReminderDto::read(item));
  }
  return items;
}

}  // namespace tickvale
