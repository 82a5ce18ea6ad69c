#pragma once

#include <QString>

#include "core/i18n/app_lang.h"

class QLocale;

namespace tickvale {

// The interface language for a system language code: French for codes beginning with "fr",
// Russian for "ru", "uk", "be" and "kk", English otherwise (also for an empty code).
AppLang pickAppLang(const QString& code);

// The preferred code for a code the IANA registry marks as deprecated ("iw" → "he"); any other
// code unchanged.
QString canonicalLanguageCode(const QString& code);

// The language part of a locale's name: "pt" for pt_BR.
QString languageCodeOf(const QLocale& locale);

// The language to use when none is stored: the system's language code, canonicalised, picked.
AppLang fallbackLangForCode(const QString& systemLanguageCode);
AppLang fallbackLangForLocale(const QLocale& locale);

// Forms of a Russian noun after a count.
enum class RussianPlural { one, few, many };
RussianPlural russianPlural(qint64 count);

}  // namespace tickvale
