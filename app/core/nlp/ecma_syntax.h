#pragma once

#include <QString>
#include <QStringView>

#include <array>
#include <initializer_list>
#include <memory>
#include <optional>
#include <span>

namespace tickvale {

// The parser's patterns are written in ECMAScript syntax and run on PCRE2 (the engine under
// EcmaRegex), called directly: Qt's wrapper allocates on every match and costs about
// ten times the match itself, and the parser runs some forty patterns on every keystroke.
// These helpers are the one place where ECMAScript and PCRE2 are bridged.

// ECMAScript WhiteSpace and LineTerminator: what "\s" and String.prototype.trim() mean there.
// Inline: every character of every line is asked.
constexpr bool isEcmaWhiteSpace(char16_t unit) {
  if (unit < 0x80) return unit == 0x20 || (unit >= 0x09 && unit <= 0x0d);
  switch (unit) {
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

// Simple case folding, as the caseless patterns compare (KELVIN SIGN is "k"), without the
// Unicode tables for ASCII and basic Cyrillic.
inline char16_t simplyFolded(char16_t unit) {
  if (unit < 0x80) return unit >= u'A' && unit <= u'Z' ? char16_t(unit + 0x20) : unit;
  if (unit >= u'А' && unit <= u'Я') return char16_t(unit + (u'а' - u'А'));
  if (unit >= u'а' && unit <= u'я') return unit;
  // Simple case folding keeps the BMP in the BMP, and a lone surrogate as it is.
  return char16_t(QChar::toCaseFolded(char32_t(unit)));
}

// A folded letter of the patterns' classes: [a-zàâçéèêëîïôûùüÿñæœ], [а-яё].
bool isPatternLatin(char32_t folded);
bool isPatternCyrillic(char32_t folded);
// A letter of [а-яёa-zàâçéèêëîïôûùüÿñæœ] as the caseless patterns see it: any letter whose
// simple case folding is one of them (so KELVIN SIGN is a "k").
bool isPatternLetter(QChar c);

// The text without leading and trailing ECMAScript white space.
QStringView ecmaTrimmed(QStringView text);

// The pattern as PCRE2 source: "\s" becomes the explicit ECMAScript white-space set (PCRE2's own
// "\s" misses U+00A0, U+2000-U+200A, U+3000, ...). Exposed for tests.
QString translateEcmaPattern(QStringView pattern);

// The text with every lone surrogate replaced by U+FFFD (offsets stay put); the same shared
// string when it is already valid UTF-16. Patterns run only on valid UTF-16, which lets the
// engine skip its own validity check on every search.
QString withValidUtf16(const QString& text);

// Two hyphens typed for a dash become one em dash; the same shared string when there are none.
QString withEmDashes(const QString& text);

enum class LetterCase { insensitive, sensitive };

// One successful match: UTF-16 offsets of the whole match (group 0) and of each group, copied out
// of the engine so that other patterns may run while it is in use. The subject must outlive it.
class RegexMatch {
 public:
  static constexpr int kMaxGroups = 10;

  // User-provided, so that "return {}" leaves the offsets alone instead of zeroing them.
  RegexMatch() {}  // NOLINT(modernize-use-equals-default)
  // The engine's offsets of the groups that took part, -1 for those that did not.
  RegexMatch(QStringView subject, std::span<const qsizetype> offsets)
      : _subject(subject), _pairs(int(offsets.size() / 2)) {
    std::copy(offsets.begin(), offsets.end(), _offsets.begin());
  }

  bool hasMatch() const { return _pairs > 0; }
  // -1 for a group that did not take part.
  qsizetype capturedStart(int group = 0) const { return group < _pairs ? _offsets[2 * group] : -1; }
  qsizetype capturedEnd(int group = 0) const {
    return group < _pairs ? _offsets[2 * group + 1] : -1;
  }
  qsizetype capturedLength(int group = 0) const {
    return capturedStart(group) < 0 ? 0 : capturedEnd(group) - capturedStart(group);
  }
  QStringView capturedView(int group = 0) const {
    return capturedStart(group) < 0 ? QStringView()
                                    : _subject.sliced(capturedStart(group), capturedLength(group));
  }
  QString captured(int group = 0) const { return capturedView(group).toString(); }

 private:
  QStringView _subject;
  // Only the first 2 * _pairs are written: clearing all of them cost more than some searches.
  std::array<qsizetype, 2 * kMaxGroups> _offsets;
  int _pairs = 0;
};

class EcmaRegex;

// The matches of a pattern from left to right, each search starting where the previous match
// ended (one code point further after an empty match), as ECMAScript's global flag does.
class RegexMatchIterator {
 public:
  RegexMatchIterator(const EcmaRegex& regex, QStringView subject);
  bool hasNext() const { return _next.hasMatch(); }
  RegexMatch next();

 private:
  const EcmaRegex& _regex;
  QStringView _subject;
  RegexMatch _next;
};

// A compiled pattern. ECMAScript semantics: "\d" and "\b" are ASCII (PCRE2's Unicode properties
// stay off), "$" is only the end of the text, and case-insensitive matching folds Cyrillic and
// accented Latin letters (UTF mode). JIT-compiled when the platform allows; callers keep
// instances in statics so each pattern is compiled once per process.
class EcmaRegex {
 public:
  explicit EcmaRegex(QStringView ecmaPattern, LetterCase letterCase = LetterCase::insensitive);

  // The first match at or after `from`. The subject must be valid UTF-16 (withValidUtf16).
  RegexMatch match(QStringView subject, qsizetype from = 0) const;
  RegexMatchIterator globalMatch(QStringView subject) const { return {*this, subject}; }

 private:
  struct CodeDeleter {
    void operator()(void* code) const;
  };
  std::unique_ptr<void, CodeDeleter> _code;
  bool _jitCompiled = false;
  // Caseless: the pattern was compiled for case-folded subjects.
  bool _foldsSubject = false;
};

// A pattern written in pieces, some of them built from word tables.
QString patternFrom(std::initializer_list<QStringView> pieces);

// Same as constructing an EcmaRegex; reads well in static initialisers.
inline EcmaRegex ecmaRegex(QStringView pattern, LetterCase letterCase = LetterCase::insensitive) {
  return EcmaRegex(pattern, letterCase);
}

// Where a match of re (a pattern anchored with $) that ends at position starts, searching only
// the reach characters before it: the patterns that look back from a match are short.
std::optional<qsizetype> matchEndingAt(const EcmaRegex& re, QStringView text, qsizetype position,
                                       qsizetype reach);

}  // namespace tickvale
