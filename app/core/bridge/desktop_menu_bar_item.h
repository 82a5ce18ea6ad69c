#pragma once

#include <QString>

#include <cstdint>

#include "engine/value.h"

namespace tickvale {

// One reminder row of the tray menu.
struct DesktopMenuBarItem {
  std::int64_t id = 0;
  QString title;
  QString due;  // the due time as display text
  bool overdue = false;

  Value toMap() const;

  bool operator==(const DesktopMenuBarItem&) const = default;
};

}  // namespace tickvale
