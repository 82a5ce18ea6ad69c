#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

namespace tickvale::testing {

// A local time of the test's time zone from "yyyy-MM-ddTHH:mm[:ss]".
inline QDateTime local(const char* iso) {
  return QDateTime::fromString(QString::fromUtf8(iso), Qt::ISODate);
}

inline std::optional<QDateTime> localOrNone(const char* iso) {
  if (iso == nullptr) return std::nullopt;
  return local(iso);
}

}  // namespace tickvale::testing
