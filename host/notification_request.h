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
  // Stays on screen until the user acts on it.
  bool keepOnScreen = false;

  // Reads "id", "title" and "body" (required), "subtitle" (text or absent), "playSound"
  // (true unless a bool false) and "keepOnScreen" (false unless a bool true). With useSuffix, a
  // non-empty text "suffix" extends the identifier. None when a required key is missing or holds
  // another type.
  static std::optional<NotificationRequest> read(const Value& arguments, bool useSuffix);
};

}  // namespace tickvale
