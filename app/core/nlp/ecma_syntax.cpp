/*
 * Bridges ECMAScript patterns and UTF-16 Qt text to PCRE2. The EcmaRegex constructor translates
 * and compiles a pattern; match then runs it with the calling thread's match block and copies the
 * offsets into a RegexMatch, which RegexMatchIterator and matchEndingAt build on. Subjects must
 * already be valid UTF-16, because neither engine path checks them.
 */
#include "core/nlp/ecma_syntax.h"

// Has to stand before the include, as pcre2.h stops the build without it; 16 matches the code
// units of QString.
#define PCRE2_CODE_UNIT_WIDTH 16
#include <pcre2.h>

#include <QtGlobal>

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

QString withValidUtf16(const QString& text) {
  QString result = text;
  for (qsizetype i = 0; i < result.size(); ++i) {
    const QChar c = result.at(i);
    if (!c.isSurrogate()) continue;
    // Stepping over the low half of a valid pair keeps the next round from taking it for a lone
    // surrogate.
    if (c.isHighSurrogate() && i + 1 < result.size() && result.at(i + 1).isLowSurrogate()) {
      ++i;
    } else {
      result[i] = QChar::ReplacementCharacter;
    }
  }
  return result;
}

QString translateEcmaPattern(QStringView pattern) {
  QString out;
  out.reserve(pattern.size() + 64);
  bool inClass = false;
  for (qsizetype i = 0; i < pattern.size(); ++i) {
    const QChar c = pattern[i];
    // An escape is consumed together with the character after it, so "\[" and "\]" do not switch
    // inClass, and in "\\s" the second backslash is spent before the "s" is read as a plain
    // letter.
    if (c == u'\\' && i + 1 < pattern.size()) {
      const QChar next = pattern[++i];
      if (next == u's') {
        out += inClass ? kWhiteSpaceSet.toString() : u'[' + kWhiteSpaceSet.toString() + u']';
      } else {
        out += c;
        out += next;
      }
      continue;
    }
    if (c == u'[') inClass = true;
    if (c == u']') inClass = false;
    out += c;
  }
  return out;
}

QString patternFrom(std::initializer_list<QStringView> pieces) {
  QString pattern;
  for (QStringView piece : pieces) pattern += piece;
  return pattern;
}

namespace {

pcre2_code_16* asCode(void* code) { return static_cast<pcre2_code_16*>(code); }

// One match-data block per thread, big enough for every pattern; offsets are copied out of it
// at once, so nested use by another pattern is harmless.
pcre2_match_data_16* threadMatchData() {
  struct Deleter {
    void operator()(pcre2_match_data_16* data) const { pcre2_match_data_free_16(data); }
  };
  thread_local const std::unique_ptr<pcre2_match_data_16, Deleter> data(
      pcre2_match_data_create_16(RegexMatch::kMaxGroups, nullptr));
  return data.get();
}

}  // namespace

void EcmaRegex::CodeDeleter::operator()(void* code) const { pcre2_code_free_16(asCode(code)); }

EcmaRegex::EcmaRegex(QStringView ecmaPattern, LetterCase letterCase) {
  const QString pattern = translateEcmaPattern(ecmaPattern);
  uint32_t options = PCRE2_UTF | PCRE2_DOLLAR_ENDONLY;
  if (letterCase == LetterCase::insensitive) options |= PCRE2_CASELESS;
  int error = 0;
  PCRE2_SIZE errorOffset = 0;
  pcre2_code_16* code =
      pcre2_compile_16(reinterpret_cast<PCRE2_SPTR16>(pattern.utf16()), PCRE2_SIZE(pattern.size()),
                       options, &error, &errorOffset, nullptr);
  uint32_t captureCount = 0;
  if (code != nullptr) pcre2_pattern_info_16(code, PCRE2_INFO_CAPTURECOUNT, &captureCount);
  // Group 0 takes one of the kMaxGroups slots, so with 10 slots a pattern may have at most 9
  // groups of its own.
  if (code == nullptr || captureCount >= RegexMatch::kMaxGroups) {
    // A programming error in a pattern literal; nothing sensible can run without it.
    qFatal("invalid pattern at %zu: %s", size_t(errorOffset), qPrintable(pattern));
  }
  // Without JIT support (some platforms, hardened kernels) the interpreter runs instead.
  _jitCompiled = pcre2_jit_compile_16(code, PCRE2_JIT_COMPLETE) == 0;
  _code.reset(code);
}

RegexMatch EcmaRegex::match(QStringView subject, qsizetype from) const {
  pcre2_match_data_16* data = threadMatchData();
  const auto text = reinterpret_cast<PCRE2_SPTR16>(subject.utf16());
  const auto size = PCRE2_SIZE(subject.size());
  const int result =
      _jitCompiled
          ? pcre2_jit_match_16(asCode(_code.get()), text, size, PCRE2_SIZE(from), 0, data, nullptr)
          : pcre2_match_16(asCode(_code.get()), text, size, PCRE2_SIZE(from), PCRE2_NO_UTF_CHECK,
                           data, nullptr);
  // Negative results cover both no match and engine errors such as a reached match limit, so
  // callers see an error as no match.
  if (result <= 0) return {};
  const PCRE2_SIZE* ovector = pcre2_get_ovector_pointer_16(data);
  std::array<qsizetype, 2 * RegexMatch::kMaxGroups> offsets;
  offsets.fill(-1);
  // result is one more than the highest group that took part: if that is group 2, result is 3 and
  // offsets 0 to 5 are filled. Later groups keep the -1 set above.
  for (int i = 0; i < 2 * result; ++i) {
    offsets[i] = ovector[i] == PCRE2_UNSET ? -1 : qsizetype(ovector[i]);
  }
  return {subject, offsets};
}

RegexMatchIterator::RegexMatchIterator(const EcmaRegex& regex, QStringView subject)
    : _regex(regex), _subject(subject), _next(regex.match(subject)) {}

RegexMatch RegexMatchIterator::next() {
  const RegexMatch current = _next;
  qsizetype from = current.capturedEnd();
  if (current.capturedLength() == 0) {
    // After an empty match the search must move on or it would find the same spot again; a
    // surrogate pair counts as one step, since a UTF search may not start inside it.
    const bool pair = from + 1 < _subject.size() && _subject[from].isHighSurrogate() &&
                      _subject[from + 1].isLowSurrogate();
    from += pair ? 2 : 1;
  }
  // The whole subject is passed with an offset, not a shortened view, so lookbehinds still see the
  // text before it. An offset equal to the size is allowed, which lets an empty match at the end
  // be found.
  _next = from <= _subject.size() ? _regex.match(_subject, from) : RegexMatch();
  return current;
}

std::optional<qsizetype> matchEndingAt(const EcmaRegex& re, QStringView text, qsizetype position,
                                       qsizetype reach) {
  const QStringView before = text.left(position);
  const QStringView window = before.right(reach);
  const RegexMatch match = re.match(window);
  if (!match.hasMatch()) return std::nullopt;
  // Shifts the window's offset back to the text: with position 20 and reach 8 the window starts at
  // 12, so a match at 3 in it gives 15.
  return before.size() - window.size() + match.capturedStart();
}

}  // namespace tickvale
