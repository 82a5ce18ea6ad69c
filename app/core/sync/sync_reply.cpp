#include "core/sync/sync_reply.h"

#include "core/sync/sync_failure.h"
#include "core/sync/wire_object.h"

namespace tickvale {
namespace {

WireObject replyObject(const nlohmann::json& document) { return WireObject(document, QString()); }

// Whether arrays and objects nest deeper than `limit` anywhere in the text, read in one pass
// that skips strings with their escapes. The parser's own depth callback cannot be used: it
// rescans the enclosing array after every value it closes, so a reply of 100,000 empty objects
// kept the window frozen for seconds. Malformed text is left to the parser to refuse.
bool nestsDeeperThan(QByteArrayView text, int limit) {
  int depth = 0;
  bool inString = false;
  for (qsizetype i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      if (c == '\\') {
        ++i;
      } else if (c == '"') {
        inString = false;
      }
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++depth > limit) return true;
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return false;
}

}  // namespace

SyncReply SyncReply::parse(const QByteArray& body) {
  if (nestsDeeperThan(body, kMaxDepth)) {
    throw SyncFailure(QStringLiteral("Sync response is nested too deeply"));
  }
  try {
    SyncReply reply(nlohmann::json::parse(body.cbegin(), body.cend()));
    replyObject(reply._document);
    return reply;
  } catch (const nlohmann::json::exception&) {
    throw SyncFailure(QStringLiteral("Sync response is not valid JSON"));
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
  for (const WireObject& item : replyObject(_document).objectList("items")) {
    items.push_back(RemoteReminderDto::read(item));
  }
  return items;
}

}  // namespace tickvale
