#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace tickvale::syncd {

// One reminder as devices exchange it. The server keeps it as received; only updatedAt, the
// row's version stamp, takes part in deciding which copy wins.
struct ReminderRecord {
  std::string syncId;
  std::string text;
  std::optional<std::string> origin;
  std::optional<std::string> originUrl;
  std::int64_t dueAt = 0;
  std::string status;
  std::optional<std::int64_t> nextNagAt;
  std::int64_t nagCount = 0;
  std::int64_t createdAt = 0;
  std::int64_t updatedAt = 0;

  bool operator==(const ReminderRecord&) const = default;
};

// A stored reminder with the account sequence number of its last accepted change.
struct StoredReminder {
  ReminderRecord reminder;
  std::int64_t seq = 0;
};

}  // namespace tickvale::syncd
