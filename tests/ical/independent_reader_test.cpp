/*
 * Exports five reminders of differing status through IcalExporter, has a Python script read the
 * file, and compares what it prints with the reminders that went in. The script's output is JSON,
 * one object per line, which is gathered into a map keyed by uid, so the order of entries in the
 * file does not matter. The helpers below turn a Reminder's milliseconds and status into the
 * seconds and iCalendar words expected on the other side.
 */
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimeZone>

#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "core/database/reminder_database.h"
#include "core/ical/ical_exporter.h"
#include "core/ical/ical_file.h"
#include "ical_test_support.h"
#include "manual_clock.h"

namespace tickvale::testing {
namespace {

struct Reading {
  std::map<QString, QJsonObject> todos;
  QJsonArray timezones;
};

// Debian's own Python with python3-icalendar reads the file: a reader that shares no code
// with libical.
Reading readWithPythonIcalendar(const QString& path) {
  QProcess python;
  python.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral(TICKVALE_ICAL_READER), path});
  // The limit is 60 seconds. These checks are EXPECT because GoogleTest's ASSERT macros need a
  // function returning void; after a failure the code still parses whatever output there is.
  EXPECT_TRUE(python.waitForFinished(60'000));
  EXPECT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();
  Reading reading;
  for (const QByteArray& line : python.readAllStandardOutput().split('\n')) {
    // Splitting leaves an empty piece after a trailing newline, which is not a JSON object.
    if (line.isEmpty()) continue;
    const QJsonObject object = QJsonDocument::fromJson(line).object();
    if (object.contains(u"timezones")) {
      reading.timezones = object[u"timezones"].toArray();
    } else {
      // Two entries with the same uid collapse into one here, which the size check in the test
      // then notices.
      reading.todos[object[u"uid"].toString()] = object;
    }
  }
  return reading;
}

Reminder reminder(const char* text, qint64 dueAt, ReminderStatus status) {
  return {.syncId = ReminderDatabase::generateUuidV4(),
          .text = QString::fromUtf8(text),
          .dueAt = dueAt,
          .status = status,
          .createdAt = utcMs(QDate(2026, 1, 5), QTime(10, 0)),
          .updatedAt = utcMs(QDate(2026, 2, 5), QTime(10, 30))};
}

// iCalendar date-times carry whole seconds, so the milliseconds are dropped before comparing.
qint64 seconds(qint64 ms) { return ms / 1000; }

QString statusText(ReminderStatus status) {
  switch (status) {
    case ReminderStatus::done:
      return QStringLiteral("COMPLETED");
    case ReminderStatus::cancelled:
      return QStringLiteral("CANCELLED");
    // Scheduled, sent and note all map to this one word; the difference between them shows in the
    // due time and the alarms instead.
    default:
      return QStringLiteral("NEEDS-ACTION");
  }
}

TEST(IcalIndependentReader, AgreesFieldByFieldOnWhatTickvaleExports) {
  // A fixed clock makes the export time predictable: each entry's dtstamp is compared with it
  // below.
  const ManualClock clock(kImportNowMs);
  std::vector<Reminder> reminders = {
      reminder("Summer, after the clocks went forward", utcMs(QDate(2026, 6, 1), QTime(7, 15)),
               ReminderStatus::scheduled),
      reminder("Winter; with a comma, and a semicolon", utcMs(QDate(2026, 12, 1), QTime(18, 0)),
               ReminderStatus::sent),
      reminder("Сдать отчёт", utcMs(QDate(2026, 3, 2), QTime(9, 0)), ReminderStatus::done),
      reminder("In the trash", utcMs(QDate(2026, 4, 2), QTime(9, 0)), ReminderStatus::cancelled),
      reminder("A note", utcMs(QDate(2026, 4, 3), QTime(9, 0)), ReminderStatus::note),
  };
  reminders[0].origin = QStringLiteral("Anna");
  reminders[0].originUrl = QStringLiteral("https://chat.example/anna");

  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("export.ics"));
  writeFileAtomically(path, IcalExporter(clock).write(reminders));
  const Reading reading = readWithPythonIcalendar(path);

  const QString localZone = QString::fromUtf8(QTimeZone::systemTimeZoneId());
  // One zone is expected, although the due times lie in both summer and winter.
  EXPECT_EQ(reading.timezones, QJsonArray{localZone});
  // Stops the test on a mismatch, before the lookups by sync id; at() throws if an id is absent.
  ASSERT_EQ(reading.todos.size(), reminders.size());
  for (const Reminder& r : reminders) {
    SCOPED_TRACE(r.text.toStdString());
    const QJsonObject todo = reading.todos.at(r.syncId);
    EXPECT_EQ(todo[u"summary"].toString(), r.text);
    EXPECT_EQ(todo[u"status"].toString(), statusText(r.status));
    EXPECT_EQ(todo[u"created"].toInteger(), seconds(r.createdAt));
    EXPECT_EQ(todo[u"last-modified"].toInteger(), seconds(r.updatedAt));
    EXPECT_EQ(todo[u"dtstamp"].toInteger(), seconds(kImportNowMs));
    // -1 stands for an absent completion time, so this also checks that reminders which are not
    // done carry none. For a done one the expected value is its last update.
    EXPECT_EQ(todo[u"completed"].toInteger(-1),
              r.status == ReminderStatus::done ? seconds(r.updatedAt) : -1);
    EXPECT_EQ(todo[u"origin"].toString(), r.origin.value_or(QString()));
    EXPECT_EQ(todo[u"url"].toString(), r.originUrl.value_or(QString()));
    if (r.status == ReminderStatus::note) {
      EXPECT_FALSE(todo.contains(u"due"));
    } else {
      EXPECT_EQ(todo[u"due"].toInteger(), seconds(r.dueAt));
      EXPECT_EQ(todo[u"dueTzid"].toString(), localZone);
      EXPECT_EQ(todo[u"dueZone"].toString(), localZone);
      // Both sides are local wall time without an offset. In a zone two hours ahead, 2026-06-01
      // 07:15 UTC would read 2026-06-01T09:15:00.
      EXPECT_EQ(todo[u"dueWall"].toString(),
                QDateTime::fromMSecsSinceEpoch(r.dueAt).toString(Qt::ISODate));
    }
    const bool toCome = r.status == ReminderStatus::scheduled || r.status == ReminderStatus::sent;
    const QJsonArray alarms = todo[u"alarms"].toArray();
    // Done, cancelled and note entries must have no alarm. Being fatal, the check also guards
    // alarms[0] below.
    ASSERT_EQ(alarms.size(), toCome ? 1 : 0);
    if (toCome) {
      const QJsonObject alarm = alarms[0].toObject();
      EXPECT_EQ(alarm[u"action"].toString(), QStringLiteral("DISPLAY"));
      EXPECT_EQ(alarm[u"description"].toString(), r.text);
      // For a to-do, END means its due time, so an offset of zero rings exactly when the reminder
      // is due.
      EXPECT_EQ(alarm[u"trigger"].toDouble(), 0.0);
      EXPECT_EQ(alarm[u"related"].toString(), QStringLiteral("END"));
    }
  }
}

}  // namespace
}  // namespace tickvale::testing
