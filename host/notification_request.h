#pragma once

#include <QString>

#include <cstdint>
#include <optional>

#include "engine/value.h"

namespace tickvale {

// One notification the host is to show, read from App's arguments.
struct NotificationRequest {
  QString identifier;
  std::int64_t reminderId = 0;
  QString title;
  QString subtitle;  // empty: no second line
  QString body;
  bool playSound = true;

  // Reads "id", "title" and "body" (required), "subtitle" (text or absent) and "playSound"
  // (true unless a bool false). With useSuffix, a non-empty text "suffix" extends the
  // identifier. None when a required key is missing or holds another type.
  static std::optional<NotificationRequest> read(const Value& arguments, bool useSuffix);
};

}  // namespace tickvale
