#pragma once

#include <QString>

namespace tickvale {

// A due time in words.
struct FormattedWhen {
  // "today", "tomorrow" or "other": a key for callers, never shown.
  QString day;
  // «чт, 5 марта» / «Thu, 5 March» / «jeu., 5 mars».
  QString date;
  // "HH:mm", 24-hour clock.
  QString time;
  // How far ahead, as formatRelative gives it.
  QString relative;

  bool operator==(const FormattedWhen&) const = default;
};

}  // namespace tickvale
