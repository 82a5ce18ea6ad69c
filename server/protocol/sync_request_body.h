#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "protocol/reminder_record.h"

namespace tickvale::syncd {

// The body of one sync request, checked whole before anything is stored.
struct SyncRequestBody {
  // More changes than a client ever sends at once.
  static constexpr std::size_t kMaxChanges = 500;
  // Deeper nesting than any valid request needs; deeper documents are refused while parsing, so
  // a body of brackets cannot cost memory many times its size.
  static constexpr int kMaxDepth = 16;
  // Many times the values of the largest valid request (500 changes of a dozen fields); a body
  // of more is refused while parsing, before it costs memory many times its size.
  static constexpr std::size_t kMaxValues = 100'000;

  std::int64_t cursor = 0;
  std::vector<ReminderRecord> changes;

  // Throws BadRequest naming the first field that breaks the wire's rules.
  static SyncRequestBody parse(std::string_view body);
};

}  // namespace tickvale::syncd
