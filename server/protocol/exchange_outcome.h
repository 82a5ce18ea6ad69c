#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "protocol/reminder_record.h"

namespace tickvale::syncd {

// What one exchange did and what it sends back.
struct ExchangeOutcome {
  std::vector<std::string> applied;
  std::vector<std::string> rejected;
  // Oldest change first.
  std::vector<StoredReminder> items;
  std::int64_t cursor = 0;

  // {"applied", "rejected", "items", "cursor"}; each item carries its "seq".
  std::string toJson() const;
  // The bytes toJson writes for item in "items".
  static std::size_t itemJsonBytes(const StoredReminder& item);
};

// {"error": message}.
std::string errorJson(const std::string& message);

}  // namespace tickvale::syncd
