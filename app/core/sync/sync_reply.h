#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <nlohmann/json.hpp>

#include <cstddef>
#include <optional>
#include <vector>

#include "core/sync/remote_reminder_dto.h"

namespace tickvale {

// The body of a successful sync reply. Parsing checks only that it is a JSON object in valid
// UTF-8; each part is checked when it is read, so a cycle can store the acknowledgements
// before it finds a fault among the items. Every reader throws SyncFailure.
class SyncReply {
 public:
  // Deeper nesting than any valid reply needs; deeper documents are refused before parsing, so
  // a body of brackets cannot cost memory many times its size.
  static constexpr int kMaxDepth = 32;
  // Many times the values of the largest valid reply (about 14,000: 1,000 items of a dozen
  // fields and two lists of 500 sync ids), leaving room for fields a newer server adds; a reply
  // of more is refused before parsing, so that a body of tiny values cannot cost memory many
  // times its size.
  static constexpr std::size_t kMaxValues = 200'000;

  static SyncReply parse(const QByteArray& body);

  // The new cursor; none when the reply leaves the old one in force.
  std::optional<qint64> cursor() const;
  // Sync ids listed as applied, then those listed as rejected.
  std::vector<QString> acknowledged() const;
  std::vector<RemoteReminderDto> items() const;

 private:
  explicit SyncReply(nlohmann::json document);

  nlohmann::json _document;
};

}  // namespace tickvale
