#pragma once

#include <QString>

namespace tickvale {

// The sync id of the reminder an iCalendar UID stands for, the same on every import so that a
// file read twice updates its reminders rather than adding them again. A UID that already has
// the shape of a sync id (a lowercase UUID, as Tickvale exports) is that sync id. Any other
// UID is hashed into one: the first 16 bytes of its SHA-256, with the version-4 and variant
// bits set like every generated sync id, so that every sync id has one shape. (A name-based
// version-5 UUID would say "5" there; nothing else tells the two kinds apart.)
QString syncIdForIcalUid(const QString& uid);

}  // namespace tickvale
