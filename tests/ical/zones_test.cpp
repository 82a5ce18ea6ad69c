/*
 * Checks how time zone names and wall times from a calendar become instants, and how a UID becomes
 * a sync id. IcalZoneLookup turns a TZID into a libical zone, or null if it knows none, and
 * IcalZoneClock uses that zone to convert between wall times and instants. The clock counts in
 * seconds and the test helpers in milliseconds, hence the factors of 1000.
 */
#include <QRegularExpression>
#include <QSet>

#include <gtest/gtest.h>

#include "core/ical/ical_handles.h"
#include "core/ical/ical_uid.h"
#include "core/ical/ical_zone_clock.h"
#include "core/ical/ical_zone_lookup.h"
#include "ical_test_support.h"

namespace tickvale::testing {
namespace {

// Gives null and libical's UTC zone names of their own, so that every outcome in the table below
// can be written as a plain string.
QString locationOf(icaltimezone* zone) {
  if (!zone) return QStringLiteral("none");
  if (zone == icaltimezone_get_utc_timezone()) return QStringLiteral("UTC");
  return QString::fromUtf8(icaltimezone_get_location(zone));
}

TEST(IcalZones, TzidsAreFoundByOlsonIdWindowsNameOrAfterAPrefix) {
  const IcalZoneLookup builtin;
  // The rows cover Olson ids, Windows standard names and Olson ids behind a vendor prefix of one
  // or more parts. GMT lands on UTC. An unknown name, or one that climbs through parent
  // directories, must yield no zone rather than a fallback.
  const struct {
    const char* tzid;
    const char* location;
  } cases[] = {
      {"Europe/Paris", "Europe/Paris"},
      {"Romance Standard Time", "Europe/Paris"},
      {"Tokyo Standard Time", "Asia/Tokyo"},
      {"Eastern Standard Time", "America/New_York"},
      {"W. Europe Standard Time", "Europe/Berlin"},
      {"/freeassociation.sourceforge.net/America/New_York", "America/New_York"},
      {"/mozilla.org/20070129_1/Europe/Moscow", "Europe/Moscow"},
      {"UTC", "UTC"},
      {"GMT", "UTC"},
      {"Romance Daylight Time", "none"},
      {"Nowhere/Special", "none"},
      {"../../../../etc/passwd", "none"},
      {"/../../../../dev/zero", "none"},
      {"", "none"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(locationOf(builtin.find(c.tzid)), QString::fromLatin1(c.location)) << c.tzid;
  }
}

TEST(IcalZones, TheCalendarsOwnDefinitionComesFirst) {
  // "Europe/Paris" defined as a zone that is always three hours ahead.
  const IcalComponentPtr calendar(icalparser_parse_string(
      "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nBEGIN:VTIMEZONE\r\nTZID:Europe/Paris\r\n"
      "BEGIN:STANDARD\r\nDTSTART:19700101T000000\r\nTZOFFSETFROM:+0300\r\nTZOFFSETTO:+0300\r\n"
      "END:STANDARD\r\nEND:VTIMEZONE\r\nEND:VCALENDAR\r\n"));
  icaltimetype noon = icaltime_from_string("20260701T120000");
  // At three hours ahead, noon is 09:00 UTC. The lookup without a calendar uses the real Paris,
  // two hours ahead in July, and so gives 10:00 UTC.
  EXPECT_EQ(IcalZoneClock(IcalZoneLookup(calendar.get()).find("Europe/Paris")).instantOf(noon),
            utcMs(QDate(2026, 7, 1), QTime(9, 0)) / 1000);
  EXPECT_EQ(IcalZoneClock(IcalZoneLookup().find("Europe/Paris")).instantOf(noon),
            utcMs(QDate(2026, 7, 1), QTime(10, 0)) / 1000);
}

TEST(IcalZones, WallTimesInGapsAndRepeatedHoursFollowTheAppsRule) {
  const IcalZoneClock paris(IcalZoneLookup().find("Europe/Paris"));
  const auto instant = [&](const char* wall) {
    return paris.instantOf(icaltime_from_string(wall)) * 1000;
  };
  // Spring: 02:30 does not exist; the first moment after the gap is 03:00 summer time.
  EXPECT_EQ(instant("20260329T023000"), msIn("Europe/Paris", QDate(2026, 3, 29), QTime(3, 0)));
  // Autumn: 02:30 occurs twice; the earlier, still in summer time.
  EXPECT_EQ(instant("20261025T023000"), utcMs(QDate(2026, 10, 25), QTime(0, 30)));
  // After the repeated hour Paris is one hour ahead again, so 03:30 is 02:30 UTC.
  EXPECT_EQ(instant("20261025T033000"), utcMs(QDate(2026, 10, 25), QTime(2, 30)));
  // Both 00:30 and 01:30 UTC read 02:30 in Paris that night. Converting the reading back gives the
  // earlier one, so only 00:30 survives the trip.
  EXPECT_TRUE(paris.readsBackAs(utcMs(QDate(2026, 10, 25), QTime(0, 30)) / 1000));
  EXPECT_FALSE(paris.readsBackAs(utcMs(QDate(2026, 10, 25), QTime(1, 30)) / 1000))
      << "the second 02:30 cannot be named by its reading";
  const icaltimetype wall = paris.wallAt(utcMs(QDate(2026, 7, 1), QTime(10, 0)) / 1000);
  EXPECT_EQ(QString::fromLatin1(icaltime_as_ical_string(wall)), QStringLiteral("20260701T120000"));
}

TEST(IcalUid, SyncIdsStayThemselvesOtherUidsHashIntoAStableSyncIdShape) {
  // The shape is a lowercase version 4 UUID: the third group starts with 4 and the fourth with 8,
  // 9, a or b.
  const QRegularExpression syncIdShape(
      QStringLiteral("^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$"));
  const QString own = QStringLiteral("0f8e6a3c-2b1d-4c5e-9a7b-3d2e1f0a9b8c");
  EXPECT_EQ(syncIdForIcalUid(own), own);
  // The uppercase copy of a sync id counts as a foreign UID and is hashed, and two of the
  // addresses differ only in their last letter.
  const QStringList others = {own.toUpper(), QStringLiteral("20260312T101500Z-4521@host"),
                              QStringLiteral("event@example.com"),
                              QStringLiteral("event@example.con"), QString()};
  QSet<QString> ids;
  for (const QString& uid : others) {
    const QString id = syncIdForIcalUid(uid);
    EXPECT_TRUE(syncIdShape.match(id).hasMatch()) << id.toStdString();
    // The same UID must give the same id each time, or importing a file again would create its
    // reminders anew.
    EXPECT_EQ(syncIdForIcalUid(uid), id);
    ids.insert(id);
  }
  EXPECT_EQ(ids.size(), others.size());
}

}  // namespace
}  // namespace tickvale::testing
