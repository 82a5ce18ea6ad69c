/*
 * Gives the values of the settings enumerations the names they are stored under. In each switch
 * the value that a fresh settings record starts with breaks out to the final return, which also
 * catches a number outside the enumeration.
 */
#include "core/models/settings_enums.h"

namespace tickvale {

QString toString(AppBrightnessMode mode) {
  switch (mode) {
    case AppBrightnessMode::light:
      return QStringLiteral("light");
    case AppBrightnessMode::dark:
      return QStringLiteral("dark");
    case AppBrightnessMode::system:
      break;
  }
  return QStringLiteral("system");
}

QString toString(AppVisualStyle style) {
  switch (style) {
    case AppVisualStyle::editorial:
      return QStringLiteral("editorial");
    case AppVisualStyle::cyberMono:
      return QStringLiteral("cyberMono");
    case AppVisualStyle::classic:
      break;
  }
  return QStringLiteral("classic");
}

QString toString(MenuBarDisplay display) {
  switch (display) {
    case MenuBarDisplay::bell:
      return QStringLiteral("bell");
    case MenuBarDisplay::count:
      return QStringLiteral("count");
    case MenuBarDisplay::both:
      break;
  }
  return QStringLiteral("both");
}

QString toString(FollowUps followUps) {
  switch (followUps) {
    case FollowUps::every5Minutes:
      // The follow-up names differ from their enumerators, so they cannot be derived from them.
      // Changing one would stop values already stored from matching.
      return QStringLiteral("every5m");
    case FollowUps::every15Minutes:
      return QStringLiteral("every15m");
    case FollowUps::every30Minutes:
      return QStringLiteral("every30m");
    case FollowUps::standard:
      break;
  }
  return QStringLiteral("standard");
}

}  // namespace tickvale
