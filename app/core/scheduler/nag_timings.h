#pragma once

#include <QtGlobal>

#include <optional>

#include "core/models/settings_enums.h"

namespace tickvale {

// When a reminder nobody acted on comes back.
struct NagTimings {
  static constexpr qint64 kMinuteMs = 60'000;

  qint64 firstAfterDueMs;
  // The second repeat, counted from the due time; none: it follows the first as later ones do.
  std::optional<qint64> secondAfterDueMs;
  // Each later repeat, counted from the one before.
  qint64 laterEveryMs;

  // The standard schedule is +45 and +345 minutes after the due time, then daily.
  static NagTimings of(FollowUps followUps);

  // Where the first and second repeats fall after the due time when nothing delays them: what
  // is handed to the host ahead of time.
  qint64 plannedAfterDueMs(int repeat) const;
  qint64 laterEveryMinutes() const { return laterEveryMs / kMinuteMs; }

  bool operator==(const NagTimings&) const = default;
};

}  // namespace tickvale
