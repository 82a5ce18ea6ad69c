#pragma once

#include <QRegularExpression>
#include <QString>
#include <QStringView>

namespace tickvale {

// The parser's patterns are written in ECMAScript syntax; PCRE2 differs from it in a few places
// that matter for user text. These helpers are the one place where the difference is bridged.

// ECMAScript WhiteSpace and LineTerminator: what "\s" and String.prototype.trim() mean there.
bool isEcmaWhiteSpace(char16_t unit);

// The text without leading and trailing ECMAScript white space.
QStringView ecmaTrimmed(QStringView text);

enum class LetterCase { insensitive, sensitive };

// Compiles an ECMAScript pattern for PCRE2: "\s" becomes the explicit ECMAScript white-space set
// (PCRE2's own "\s" misses U+00A0, U+2000-U+200A, U+3000, ...) and "$" becomes "\z" (PCRE2's "$"
// also matches before a final newline). "\d" and "\b" stay ASCII because Unicode properties are
// not switched on for them; case-insensitive matching folds Cyrillic and accented Latin letters
// in UTF mode. The result is JIT-compiled at once: callers keep it in a static.
QRegularExpression ecmaRegex(QStringView pattern, LetterCase letterCase = LetterCase::insensitive);

// The pattern as PCRE2 source, exposed for tests.
QString translateEcmaPattern(QStringView pattern);

}  // namespace tickvale
