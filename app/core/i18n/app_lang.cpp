/*
 * Converts languages to their stored names and back.
 */
#include "core/i18n/app_lang.h"

namespace tickvale {

QString toString(AppLang lang) {
  switch (lang) {
    case AppLang::en:
      return QStringLiteral("en");
    case AppLang::fr:
      return QStringLiteral("fr");
    case AppLang::ru:
      break;
  }
  return QStringLiteral("ru");
}

// Compares against toString, so both directions share one spelling; case counts, and "FR" gives
// none.
std::optional<AppLang> appLangFromString(const QString& text) {
  for (AppLang lang : {AppLang::ru, AppLang::en, AppLang::fr}) {
    if (toString(lang) == text) return lang;
  }
  return std::nullopt;
}

}  // namespace tickvale
