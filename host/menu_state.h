#pragma once

#include <QMap>
#include <QString>

#include <cstdint>

#include "engine/value.h"

namespace tickvale {

// The counts, labels and reminder rows App last published for the tray menu. Labels are merged
// key by key and never removed; rows are replaced only by a new list of maps.
struct MenuState {
  std::int64_t activeCount = 0;
  std::int64_t overdueCount = 0;
  QMap<QString, QString> labels = defaultLabels();
  Value::List items;

  // The label under key, or fallback while App has not sent it.
  QString label(const QString& key, const QString& fallback = {}) const {
    return labels.value(key, fallback);
  }

  // The fourteen labels the host starts with, before App has published its own.
  static QMap<QString, QString> defaultLabels();
};

}  // namespace tickvale
