#pragma once

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QString>
#include <QTime>
#include <QTimeZone>

#include <gtest/gtest.h>

#include <optional>
#include <ostream>

#include "core/ical/ical_import_result.h"

namespace tickvale {

// Field by field in failure messages.
inline void PrintTo(const ImportedReminder& r, std::ostream* out) {
  const auto optionalMs = [](const std::optional<qint64>& ms) {
    return ms ? QDateTime::fromMSecsSinceEpoch(*ms, Qt::UTC).toString(Qt::ISODateWithMs)
              : QStringLiteral("none");
  };
  *out << "{" << r.syncId.toStdString() << " \"" << r.text.toStdString() << "\" due "
       << optionalMs(r.dueAt).toStdString() << " " << toString(r.status).toStdString() << " origin "
       << r.origin.value_or(QStringLiteral("none")).toStdString() << " url "
       << r.originUrl.value_or(QStringLiteral("none")).toStdString() << " created "
       << optionalMs(r.createdAt).toStdString() << "}";
}

}  // namespace tickvale

namespace tickvale::testing {

// Friday 2026-03-20, 12:00 in Paris: a week before Europe's clocks go forward.
inline const qint64 kImportNowMs =
    QDateTime(QDate(2026, 3, 20), QTime(11, 0), Qt::UTC).toMSecsSinceEpoch();

// The instant of a wall-clock reading in an Olson zone, by Qt's zone data rather than libical's.
inline qint64 msIn(const char* zone, QDate date, QTime time) {
  const QTimeZone timeZone(zone);
  EXPECT_TRUE(timeZone.isValid()) << zone;
  return QDateTime(date, time, timeZone).toMSecsSinceEpoch();
}

inline qint64 utcMs(QDate date, QTime time) {
  return QDateTime(date, time, Qt::UTC).toMSecsSinceEpoch();
}

inline qint64 localMs(QDate date, QTime time) {
  return QDateTime(date, time, Qt::LocalTime).toMSecsSinceEpoch();
}

inline QByteArray fixture(const char* name) {
  QFile file(QStringLiteral(TICKVALE_ICAL_FIXTURES "/") + QString::fromLatin1(name));
  EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
  return file.readAll();
}

}  // namespace tickvale::testing
