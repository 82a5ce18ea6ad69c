#pragma once

#include <string_view>

namespace tickvale {

// The Olson zone that a Windows time-zone name stands for ("Romance Standard Time" →
// "Europe/Paris"), as Exchange, Outlook and some web calendars write TZIDs without a
// VTIMEZONE; nullptr for a name not in the table.
const char* olsonZoneForWindowsName(std::string_view windowsName);

}  // namespace tickvale
