#include "core/nlp/ecma_syntax.h"

#define PCRE2_CODE_UNIT_WIDTH 16
#include <pcre2.h>

#include <QtGlobal>

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace tickvale {

namespace {

// Tab, LF, VT, FF, CR, space, NBSP, the other Zs characters, LS, PS and the BOM. Written with
// explicit code points because PCRE2 reads "\v" in a class as "any vertical space".
constexpr QStringView kWhiteSpaceSet =
    u"\\x{09}-\\x{0d}\\x{20}\\x{a0}\\x{1680}\\x{2000}-\\x{200a}\\x{2028}\\x{2029}\\x{202f}"
    u"\\x{205f}\\x{3000}\\x{feff}";

}  // namespace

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

bool isPatternLetter(QChar c) {
  const char32_t folded = simplyFolded(c.unicode());
  return isPatternLatin(folded) || isPatternCyrillic(folded);
}

QStringView ecmaTrimmed(QStringView text) {
  qsizetype begin = 0;
  qsizetype end = text.size();
  while (begin < end && isEcmaWhiteSpace(text[begin].unicode())) ++begin;
  while (end > begin && isEcmaWhiteSpace(text[end - 1].unicode())) --end;
  return text.sliced(begin, end - begin);
}

namespace {

// Four code units at a time: every line is checked several times on every keystroke.
bool holdsSurrogate(QStringView text) {
  constexpr uint64_t kLanes = 0x0001000100010001u;
  qsizetype i = 0;
  for (; i + 4 <= text.size(); i += 4) {
    uint64_t units = 0;
    std::memcpy(&units, text.utf16() + i, sizeof units);
    // A lane is zero where a unit lies in D800..DFFF.
    const uint64_t offRange = (units & (0xf800 * kLanes)) ^ (0xd800 * kLanes);
    if (((offRange - kLanes) & ~offRange & (0x8000 * kLanes)) != 0) return true;
  }
  for (; i < text.size(); ++i) {
    if (text[i].isSurrogate()) return true;
  }
  return false;
}

}  // namespace

QString withValidUtf16(const QString& text) {
  if (!holdsSurrogate(text)) return text;
  QString result = text;
  for (qsizetype i = 0; i < result.size(); ++i) {
    const QChar c = result.at(i);
    if (!c.isSurrogate()) continue;
    if (c.isHighSurrogate() && i + 1 < result.size() && result.at(i + 1).isLowSurrogate()) {
      ++i;
    } else {
      result[i] = QChar::ReplacementCharacter;
    }
  }
  return result;
}

QString withEmDashes(const QString& text) {
  const auto pair = std::adjacent_find(text.begin(), text.end(),
                                       [](QChar a, QChar b) { return a == u'-' && b == u'-'; });
  if (pair == text.end()) return text;
  return QString(text).replace(QStringLiteral("--"), QStringLiteral("—"));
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

// The caseless patterns run case-sensitively on case-folded text: PCRE2's caseless classes
// cost about a quarter of every search. Simple case folding gives the same answer as its
// caseless matching for every BMP character, with three exceptions kept out of the folded text:
// KELVIN SIGN and LONG S fold to ASCII "k" and "s", which would make them word characters for
// "\b", and COMBINING YPOGEGRAMMENI, a mark, folds to the letter "ι", which "\p{L}" would then
// take it for. Each joins the letter it folds to in the patterns instead.
struct FoldPartner {
  char16_t letter;
  char16_t kept;
  QStringView escaped;
};
constexpr FoldPartner kFoldPartners[] = {
    {u'k', 0x212a, u"\\x{212a}"}, {u's', 0x017f, u"\\x{17f}"}, {u'ι', 0x0345, u"\\x{345}"}};

char16_t foldedUnit(char16_t unit) {
  for (const FoldPartner& partner : kFoldPartners) {
    if (unit == partner.kept) return unit;
  }
  return simplyFolded(unit);
}

const FoldPartner* partnerOf(char16_t letter) {
  const auto found = std::find_if(std::begin(kFoldPartners), std::end(kFoldPartners),
                                  [letter](const FoldPartner& p) { return p.letter == letter; });
  return found == std::end(kFoldPartners) ? nullptr : found;
}

// Where the escape that starts at `at` ends: "\x{…}" and "\p{…}" run to their brace.
qsizetype escapeEnd(QStringView pattern, qsizetype at) {
  if (at + 2 < pattern.size() && pattern[at + 2] == u'{' &&
      QStringView(u"xpP").contains(pattern[at + 1])) {
    const qsizetype brace = pattern.indexOf(u'}', at + 2);
    return brace < 0 ? pattern.size() : brace + 1;
  }
  return std::min(at + 2, pattern.size());
}

// Whether the class body (between "[" or "[^" and "]") holds the letter, alone or in a range.
bool classHolds(QStringView body, QChar letter) {
  for (qsizetype i = 0; i < body.size();) {
    if (body[i] == u'\\') {
      i = escapeEnd(body, i);
      continue;
    }
    const bool range = i + 2 < body.size() && body[i + 1] == u'-' && body[i + 2] != u'\\';
    if (range ? body[i] <= letter && letter <= body[i + 2] : body[i] == letter) return true;
    i += range ? 3 : 1;
  }
  return false;
}

// The caseless pattern for folded text: its letters folded, each kept character joining the
// letter it folds to. Classes are written in small letters: folding a range could change it.
QString withFoldPartners(QStringView pattern) {
  QString out;
  out.reserve(pattern.size() + 32);
  for (qsizetype i = 0; i < pattern.size();) {
    const QChar c = pattern[i];
    if (c == u'\\') {
      const qsizetype end = escapeEnd(pattern, i);
      out += pattern.sliced(i, end - i);
      i = end;
      continue;
    }
    if (c == u'[') {
      // As in PCRE2, a "]" right after "[" or "[^" is a literal, and "[" inside is literal.
      qsizetype end = i + 1 + (i + 1 < pattern.size() && pattern[i + 1] == u'^');
      const qsizetype bodyStart = end;
      if (end < pattern.size() && pattern[end] == u']') ++end;
      while (end < pattern.size() && pattern[end] != u']') {
        end = pattern[end] == u'\\' ? escapeEnd(pattern, end) : end + 1;
      }
      // The partners go first: after the body they could end up in a range ("[\\d-]").
      const QStringView body = pattern.sliced(bodyStart, end - bodyStart);
      if (std::any_of(body.begin(), body.end(),
                      [](QChar c) { return foldedUnit(c.unicode()) != c.unicode(); })) {
        qFatal("caseless pattern with a capital letter in a class: %s",
               qPrintable(pattern.toString()));
      }
      out += pattern.sliced(i, bodyStart - i);
      for (const FoldPartner& partner : kFoldPartners) {
        if (classHolds(body, QChar(partner.letter))) out += partner.escaped;
      }
      if (body.startsWith(u']')) out += u'\\';
      out += body;
      i = end;
      continue;
    }
    const char16_t folded = foldedUnit(c.unicode());
    if (const FoldPartner* partner = partnerOf(folded)) {
      out += u'[';
      out += QChar(folded);
      out += partner->escaped;
      out += u']';
    } else {
      out += QChar(folded);
    }
    ++i;
  }
  return out;
}

// The last few subjects of caseless patterns, folded once each: a parse runs some twenty
// patterns over the same few strings and views into them. Each hit is checked against a copy
// of the text it was folded from, so a freed or changed string is never taken for another.
class FoldedSubjects {
 public:
  QStringView folded(QStringView subject) {
    if (subject.isEmpty()) return subject;
    // Most searches are over the same text as the one before.
    if (const auto hit = lookUp(_slots[_lastHit], subject)) return *hit;
    for (size_t i = 0; i < _slots.size(); ++i) {
      if (const auto hit = lookUp(_slots[i], subject)) {
        _lastHit = i;
        return *hit;
      }
    }
    _lastHit = _next;
    Slot& slot = _slots[_next];
    _next = (_next + 1) % _slots.size();
    slot.source = reinterpret_cast<uintptr_t>(subject.data());
    slot.copy.resize(subject.size());
    slot.folded.resize(subject.size());
    std::copy(subject.begin(), subject.end(), slot.copy.begin());
    std::transform(subject.utf16(), subject.utf16() + subject.size(), slot.folded.begin(),
                   [](char16_t unit) { return QChar(foldedUnit(unit)); });
    return slot.folded;
  }

 private:
  struct Slot {
    uintptr_t source = 0;
    QString copy;
    QString folded;
  };

  static std::optional<QStringView> lookUp(const Slot& slot, QStringView subject) {
    const auto begin = reinterpret_cast<uintptr_t>(subject.data());
    if (begin < slot.source) return std::nullopt;
    const auto offset = qsizetype((begin - slot.source) / sizeof(QChar));
    if (offset + subject.size() > slot.copy.size()) return std::nullopt;
    if (std::memcmp(subject.data(), slot.copy.constData() + offset,
                    size_t(subject.size()) * sizeof(QChar)) != 0) {
      return std::nullopt;
    }
    return QStringView(slot.folded).sliced(offset, subject.size());
  }

  std::array<Slot, 4> _slots;
  size_t _next = 0;
  size_t _lastHit = 0;
};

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
  _foldsSubject = letterCase == LetterCase::insensitive;
  const QString translated = translateEcmaPattern(ecmaPattern);
  const QString pattern = _foldsSubject ? withFoldPartners(translated) : translated;
  const uint32_t options = PCRE2_UTF | PCRE2_DOLLAR_ENDONLY;
  int error = 0;
  PCRE2_SIZE errorOffset = 0;
  pcre2_code_16* code =
      pcre2_compile_16(reinterpret_cast<PCRE2_SPTR16>(pattern.utf16()), PCRE2_SIZE(pattern.size()),
                       options, &error, &errorOffset, nullptr);
  uint32_t captureCount = 0;
  if (code != nullptr) pcre2_pattern_info_16(code, PCRE2_INFO_CAPTURECOUNT, &captureCount);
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
  thread_local FoldedSubjects foldedSubjects;
  const QStringView searched = _foldsSubject ? foldedSubjects.folded(subject) : subject;
  const auto text = reinterpret_cast<PCRE2_SPTR16>(searched.utf16());
  const auto size = PCRE2_SIZE(subject.size());
  const int result =
      _jitCompiled
          ? pcre2_jit_match_16(asCode(_code.get()), text, size, PCRE2_SIZE(from), 0, data, nullptr)
          : pcre2_match_16(asCode(_code.get()), text, size, PCRE2_SIZE(from), PCRE2_NO_UTF_CHECK,
                           data, nullptr);
  if (result <= 0) return {};
  const PCRE2_SIZE* ovector = pcre2_get_ovector_pointer_16(data);
  std::array<qsizetype, 2 * RegexMatch::kMaxGroups> offsets;
  for (int i = 0; i < 2 * result; ++i) {
    offsets[i] = ovector[i] == PCRE2_UNSET ? -1 : qsizetype(ovector[i]);
  }
  return {subject, std::span(offsets).first(2 * size_t(result))};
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
