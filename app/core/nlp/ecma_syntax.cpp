#include "core/nlp/ecma_syntax.h"

namespace tickvale {

namespace {

// Tab, LF, VT, FF, CR, space, NBSP, the other Zs characters, LS, PS and the BOM. Written with
// explicit code points because PCRE2 reads "\v" in a class as "any vertical space".
constexpr QStringView kWhiteSpaceSet =
    u"\\x{09}-\\x{0d}\\x{20}\\x{a0}\\x{1680}\\x{2000}-\\x{200a}\\x{2028}\\x{2029}\\x{202f}"
    u"\\x{205f}\\x{3000}\\x{feff}";

}  // namespace

bool isEcmaWhiteSpace(char16_t unit) {
  switch (unit) {
    case 0x09:
    case 0x0a:
    case 0x0b:
    case 0x0c:
    case 0x0d:
    case 0x20:
    case 0xa0:
    case 0x1680:
    case 0x2028:
    case 0x2029:
    case 0x202f:
    case 0x205f:
    case 0x3000:
    case 0xfeff:
      return true;
    default:
      return unit >= 0x2000 && unit <= 0x200a;
  }
}

QStringView ecmaTrimmed(QStringView text) {
  qsizetype begin = 0;
  qsizetype end = text.size();
  while (begin < end && isEcmaWhiteSpace(text[begin].unicode())) ++begin;
  while (end > begin && isEcmaWhiteSpace(text[end - 1].unicode())) --end;
  return text.sliced(begin, end - begin);
}

QString translateEcmaPattern(QStringView pattern) {
  QString out;
  out.reserve(pattern.size() + 64);
  bool inClass = false;
  for (qsizetype i = 0; i < pattern.size(); ++i) {
    const QChar c = pattern[i];
    if (c == u'\\' && i + 1 < pattern.size()) {
      const QChar next = pattern[++i];
      if (next == u's') {
        if (inClass) {
          out += kWhiteSpaceSet;
        } else {
          out += u'[';
          out += kWhiteSpaceSet;
          out += u']';
        }
      } else {
        out += c;
        out += next;
      }
      continue;
    }
    if (inClass) {
      if (c == u']') inClass = false;
      out += c;
    } else if (c == u'[') {
      inClass = true;
      out += c;
    } else if (c == u'$') {
      out += u"\\z";
    } else {
      out += c;
    }
  }
  return out;
}

QRegularExpression ecmaRegex(QStringView pattern, LetterCase letterCase) {
  QRegularExpression::PatternOptions options = QRegularExpression::NoPatternOption;
  if (letterCase == LetterCase::insensitive) options |= QRegularExpression::CaseInsensitiveOption;
  QRegularExpression regex(translateEcmaPattern(pattern), options);
  if (!regex.isValid()) {
    qFatal("invalid pattern %s: %s", qPrintable(pattern.toString()),
           qPrintable(regex.errorString()));
  }
  regex.optimize();
  return regex;
}

}  // namespace tickvale
