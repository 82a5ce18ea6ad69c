#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace tickvale::syncd {

// One reminder as devices exchange it. The server keeps it as received; only updatedAt, the
// row's version stamp, takes part in deciding which copy wins.
struct ReminderRecord {
  // The largest fields the server stores, in bytes of UTF-8: far more than a person writes or a
  // link needs, and small enough that a reply page holds hundreds of reminders. A change over a
  // limit is refused alone; the other changes of its exchange still apply.
  static constexpr std::size_t kMaxTextBytes = 16 * 1024;
  static constexpr std::size_t kMaxOriginBytes = 1024;
  static constexpr std::size_t kMaxOriginUrlBytes = 2 * 1024;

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

  bool fitsFieldLimits() const {
    return text.size() <= kMaxTextBytes && _fits(origin, kMaxOriginBytes) &&
           _fits(originUrl, kMaxOriginUrlBytes);
  }

 private:
  static bool _fits(const std::optional<std::string>& field, std::size_t maxBytes) {
    return !field || field->size() <= maxBytes;
  }
};

// A stored reminder with the account sequence number of its last accepted change.
struct StoredReminder {
  ReminderRecord reminder;
  std::int64_t seq = 0;
};

}  // namespace tickvale::syncd
