/*
 * Turns a system language code or a locale into an interface language, and sorts a count into its
 * Russian plural form. A locale is first cut down to its language part, then a deprecated code is
 * swapped for its preferred one, and the result is matched by prefix.
 */
#include "core/i18n/language_choice.h"

#include <QLocale>

#include <algorithm>

#include "core/i18n/deprecated_language_codes.h"

namespace tickvale {

AppLang pickAppLang(const QString& code) {
  const QString lower = code.toLower();
  if (lower.startsWith(u"fr")) return AppLang::fr;
  for (const char16_t* russianFamily : {u"ru", u"uk", u"be", u"kk"}) {
    if (lower.startsWith(QStringView(russianFamily))) return AppLang::ru;
  }
  return AppLang::en;
}

QString canonicalLanguageCode(const QString& code) {
  const QByteArray latin = code.toLatin1();
  const std::string_view key(latin.constData(), latin.size());
  const auto aliases = deprecatedLanguageCodes();
  // The binary search needs the alias table sorted by deprecated code.
  const auto found = std::lower_bound(aliases.begin(), aliases.end(), key,
                                      [](const LanguageCodeAlias& alias, std::string_view wanted) {
                                        return alias.deprecated < wanted;
                                      });
  if (found == aliases.end() || found->deprecated != key) return code;
  return QString::fromLatin1(found->preferred.data(), qsizetype(found->preferred.size()));
}

QString languageCodeOf(const QLocale& locale) { return locale.name().section(u'_', 0, 0); }

AppLang fallbackLangForCode(const QString& systemLanguageCode) {
  return pickAppLang(canonicalLanguageCode(systemLanguageCode));
}

AppLang fallbackLangForLocale(const QLocale& locale) {
  return fallbackLangForCode(languageCodeOf(locale));
}

RussianPlural russianPlural(qint64 count) {
  const qint64 lastDigit = count % 10;
  const qint64 lastTwoDigits = count % 100;
  // 21 is one and 22 few, but 11 and 12 are many. A negative count has negative remainders, so it
  // falls through to many.
  if (lastDigit == 1 && lastTwoDigits != 11) return RussianPlural::one;
  if (lastDigit >= 2 && lastDigit <= 4 && (lastTwoDigits < 12 || lastTwoDigits > 14)) {
    return RussianPlural::few;
  }
  return RussianPlural::many;
}

}  // namespace tickvale
