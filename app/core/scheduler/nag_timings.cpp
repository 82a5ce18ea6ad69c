/*
 * Turns the follow-up setting into repeat delays in milliseconds; a fixed interval leaves the
 * second delay empty, and plannedAfterDueMs derives it from the other two.
 */
#include "core/scheduler/nag_timings.h"

namespace tickvale {

NagTimings NagTimings::of(FollowUps followUps) {
  const auto every = [](qint64 minutes) {
    return NagTimings{minutes * kMinuteMs, std::nullopt, minutes * kMinuteMs};
  };
  switch (followUps) {
    case FollowUps::every5Minutes:
      return every(5);
    case FollowUps::every15Minutes:
      return every(15);
    case FollowUps::every30Minutes:
      return every(30);
    case FollowUps::standard:
      break;
  }
  return {45 * kMinuteMs, 345 * kMinuteMs, 24 * 60 * kMinuteMs};
}

// With every15Minutes, repeat 2 gives 15 + 15 = 30 minutes; the standard schedule gives its stored
// 345.
qint64 NagTimings::plannedAfterDueMs(int repeat) const {
  if (repeat <= 1) return firstAfterDueMs;
  return secondAfterDueMs.value_or(firstAfterDueMs + laterEveryMs);
}

}  // namespace tickvale
