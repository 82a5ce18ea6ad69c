#include "core/ical/ical_zone_lookup.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "core/ical/windows_zone_names.h"

namespace tickvale {
namespace {

// libical opens the system's zone file named by the id, so only names shaped like Olson ids
// get that far: a TZID of "../../dev/stdin" must not become a read of some other file.
bool looksLikeOlsonId(std::string_view id) {
  const auto allowed = [](char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
           c == '-' || c == '+' || c == '/';
  };
  return !id.empty() && id.size() <= 64 && std::all_of(id.begin(), id.end(), allowed) &&
         id.front() != '/' && id.back() != '/' && id.find("//") == std::string_view::npos;
}

icaltimezone* builtinZone(std::string_view location) {
  if (location == "UTC" || location == "GMT") return icaltimezone_get_utc_timezone();
  if (!looksLikeOlsonId(location)) return nullptr;
  return icaltimezone_get_builtin_timezone(std::string(location).c_str());
}

// The Olson id may follow any number of path-like prefix parts; try each tail in turn.
icaltimezone* builtinZoneAfterPrefix(std::string_view tzid) {
  for (auto slash = tzid.find('/'); slash != std::string_view::npos;
       slash = tzid.find('/', slash + 1)) {
    if (icaltimezone* zone = builtinZone(tzid.substr(slash + 1))) return zone;
  }
  return nullptr;
}

}  // namespace

icaltimezone* IcalZoneLookup::find(const char* tzid) const {
  if (!tzid || !*tzid) return nullptr;
  if (_calendar) {
    if (icaltimezone* own = icalcomponent_get_timezone(_calendar, tzid)) return own;
  }
  if (icaltimezone* zone = builtinZone(tzid)) return zone;
  if (const char* olson = olsonZoneForWindowsName(tzid)) return builtinZone(olson);
  return builtinZoneAfterPrefix(tzid);
}

}  // namespace tickvale
