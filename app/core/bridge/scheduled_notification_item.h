#pragma once

#include <QString>

#include <cstdint>
#include <optional>

#include "engine/value.h"

namespace tickvale {

// One notification the host is to show at a later time.
struct ScheduledNotificationItem {
  std::int64_t id = 0;
  QString title;
  std::optional<QString> subtitle;
  QString body;
  std::int64_t dueAtMs = 0;
  bool playSound = true;
  // Tells apart several notifications of one reminder ("nag1", "nag2"); none for the due one.
  std::optional<QString> suffix;
  // Sent only when set, so the item of a user who keeps the default is as before.
  bool keepOnScreen = false;

  Value toMap() const;

  bool operator==(const ScheduledNotificationItem&) const = default;
};

}  // namespace tickvale
