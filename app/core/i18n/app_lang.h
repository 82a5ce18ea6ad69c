#pragma once

#include <QString>

#include <array>
#include <optional>

namespace tickvale {

// Interface language. The value's name is what the settings store and what the host receives.
enum class AppLang { ru, en, fr };

inline constexpr std::array kAppLangs{AppLang::ru, AppLang::en, AppLang::fr};

QString toString(AppLang lang);

// The language whose name equals text exactly; none otherwise.
std::optional<AppLang> appLangFromString(const QString& text);

// The text for the language: French for fr, English for en, Russian for ru.
template <typename Text>
const Text& pickText(AppLang lang, const Text& ru, const Text& en, const Text& fr) {
  switch (lang) {
    case AppLang::fr:
      return fr;
    case AppLang::en:
      return en;
    case AppLang::ru:
      break;
  }
  return ru;
}

}  // namespace tickvale
