#include "core/sync/sync_reply.h"

#include "core/sync/sync_failure.h"
#include "core/sync/wire_object.h"

namespace tickvale {
namespace {

WireObject replyObject(const nlohmann::json& document) { return WireObject(document, QString()); }

enum class Excess { none, depth, values };

bool isWhiteSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// Outside strings, what is neither white space nor structure is part of a number or of true,
// false or null.
bool isScalarPart(char c) {
  switch (c) {
    case '"':
    case '[':
    case ']':
    case '{':
    case '}':
    case ',':
    case ':':
      return false;
    default:
      return !isWhiteSpace(c);
  }
}

qsizetype skipWhile(QByteArrayView text, qsizetype i, bool (*part)(char)) {
  while (i < text.size() && part(text[i])) ++i;
  return i;
}

// From just after a string's opening quote to just after its closing one.
qsizetype skipString(QByteArrayView text, qsizetype i) {
  while (i < text.size()) {
    if (text[i] == '\\') {
      i += 2;
    } else if (text[i++] == '"') {
      return i;
    }
  }
  return text.size();
}

// The first limit the text goes past: the nesting of arrays and objects, or the values the
// parser would build (a key is none). One pass that skips strings with their escapes; the
// parser's own callback cannot be used, as it rescans the enclosing array after every value it
// closes, so a reply of 100,000 empty objects kept the window frozen for seconds. Malformed text
// is left to the parser to refuse.
Excess firstExcess(QByteArrayView text) {
  int depth = 0;
  std::size_t values = 0;
  qsizetype i = 0;
  while (i < text.size()) {
    const char c = text[i];
    bool isValue = true;
    if (c == '"') {
      i = skipWhile(text, skipString(text, i + 1), isWhiteSpace);
      isValue = i == text.size() || text[i] != ':';
    } else if (c == '[' || c == '{') {
      if (++depth > SyncReply::kMaxDepth) return Excess::depth;
      ++i;
    } else if (isScalarPart(c)) {
      i = skipWhile(text, i, isScalarPart);
    } else {
      if (c == ']' || c == '}') --depth;
      isValue = false;
      ++i;
    }
    if (isValue && ++values > SyncReply::kMaxValues) return Excess::values;
  }
  return Excess::none;
}

}  // namespace

SyncReply SyncReply::parse(const QByteArray& body) {
  switch (firstExcess(body)) {
    case Excess::none:
      break;
    case Excess::depth:
      throw SyncFailure(QStringLiteral("Sync response is nested too deeply"));
    case Excess::values:
      throw SyncFailure(QStringLiteral("Sync response holds too many values"));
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
  // One faulty item ends the whole call with its exception; no partial list is returned.
  for (const WireObject& item : replyObject(_document).objectList("items")) {
    items.push_back(RemoteReminderDto::read(item));
  }
  return items;
}

}  // namespace tickvale
