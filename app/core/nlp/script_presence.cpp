#include "core/nlp/script_presence.h"

namespace tickvale {

namespace {

bool isPatternLatin(char32_t folded) {
  if (folded >= U'a' && folded <= U'z') return true;
  switch (folded) {
    case U'à':
    case U'â':
    case U'ç':
    case U'é':
    case U'è':
    case U'ê':
    case U'ë':
    case U'î':
    case U'ï':
    case U'ô':
    case U'û':
    case U'ù':
    case U'ü':
    case U'ÿ':
    case U'ñ':
    case U'æ':
    case U'œ':
      return true;
    default:
      return false;
  }
}

bool isPatternCyrillic(char32_t folded) {
  return (folded >= U'а' && folded <= U'я') || folded == U'ё';
}

}  // namespace

ScriptPresence::ScriptPresence(QStringView text) {
  for (qsizetype i = 0; i < text.size(); ++i) {
    const char16_t unit = text[i].unicode();
    if (unit < 0x80) {
      _digit = _digit || (unit >= u'0' && unit <= u'9');
      _latin = _latin || ((unit | 0x20) >= u'a' && (unit | 0x20) <= u'z');
      continue;
    }
    char32_t codePoint = unit;
    if (QChar::isHighSurrogate(unit) && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
      codePoint = QChar::surrogateToUcs4(unit, text[++i].unicode());
    }
    const char32_t folded = QChar::toCaseFolded(codePoint);
    _latin = _latin || isPatternLatin(folded);
    _cyrillic = _cyrillic || isPatternCyrillic(folded);
  }
}

}  // namespace tickvale
