/*
 * Rereads a line as if its keys had been pressed on another layout. Each layout has two
 * 47-character rows in the same key order, so a character's index in one layout's row picks its
 * counterpart in the other's. retypedReminderLine turns away mixed lines and those that already
 * parse, then tries two layout pairs in order and returns the first retyped line that
 * parseReminder accepts.
 */
#include "core/nlp/keyboard_layouts.h"

#include <array>

#include "core/nlp/reminder_parser.h"
#include "core/nlp/script_presence.h"

namespace tickvale {

namespace {

// Every layout's characters key by key, in the same order: the digit row, the top letter row
// with the key right of it, the home row, the bottom row; unshifted, then with Shift.
struct KeyRows {
  QStringView plain;
  QStringView shifted;
};

constexpr KeyRows kQwerty{u"`1234567890-=qwertyuiop[]\\asdfghjkl;'zxcvbnm,./",
                          u"~!@#$%^&*()_+QWERTYUIOP{}|ASDFGHJKL:\"ZXCVBNM<>?"};
constexpr KeyRows kJcuken{u"ё1234567890-=йцукенгшщзхъ\\фывапролджэячсмитьбю.",
                          u"Ё!\"№;%:?*()_+ЙЦУКЕНГШЩЗХЪ/ФЫВАПРОЛДЖЭЯЧСМИТЬБЮ,"};
constexpr KeyRows kAzerty{u"²&é\"'(-è_çà)=azertyuiop^$*qsdfghjklmùwxcvbn,;:!",
                          u"³1234567890°+AZERTYUIOP¨£µQSDFGHJKLM%WXCVBN?./§"};

// An index found in one layout is used unchecked in another, so a row of a different length would
// shift keys or read past the end.
static_assert(kQwerty.plain.size() == 47 && kQwerty.shifted.size() == 47);
static_assert(kJcuken.plain.size() == 47 && kJcuken.shifted.size() == 47);
static_assert(kAzerty.plain.size() == 47 && kAzerty.shifted.size() == 47);

// In the order of KeyboardLayout.
constexpr std::array<KeyRows, 3> kLayouts{kQwerty, kJcuken, kAzerty};

const KeyRows& rowsOf(KeyboardLayout layout) { return kLayouts[size_t(layout)]; }

bool isDigit(QChar c) { return c >= u'0' && c <= u'9'; }

// "9:30", "25.12", "25/12": a separator that already reads right between two digits.
bool isSeparatorBetweenDigits(const QString& text, qsizetype i) {
  return i > 0 && i + 1 < text.size() && isDigit(text[i - 1]) && isDigit(text[i + 1]) &&
         QStringView(u":.,/-").contains(text[i]);
}

QChar retypedChar(QChar c, const KeyRows& from, const KeyRows& to) {
  // Staying in the same row preserves letter case and Shift: "?" is the last shifted key on QWERTY
  // and becomes "," on ЙЦУКЕН, while the unshifted "/" becomes ".".
  if (const qsizetype key = from.plain.indexOf(c); key >= 0) return to.plain[key];
  if (const qsizetype key = from.shifted.indexOf(c); key >= 0) return to.shifted[key];
  return c;
}

std::optional<QString> retypedIfReminder(const QString& text, KeyboardLayout typedOn,
                                         KeyboardLayout meant, int defaultMorningHour,
                                         const QDateTime& now) {
  const QString candidate = retyped(text, typedOn, meant);
  // The parser's language follows the layout meant, not the interface language: a Cyrillic line
  // retyped to QWERTY is read as English even when the interface is Russian.
  const AppLang language = meant == KeyboardLayout::jcuken   ? AppLang::ru
                           : meant == KeyboardLayout::qwerty ? AppLang::en
                                                             : AppLang::fr;
  if (!parseReminder(candidate, defaultMorningHour, language, now)) return std::nullopt;
  return candidate;
}

}  // namespace

QString retyped(const QString& text, KeyboardLayout typedOn, KeyboardLayout meant) {
  const KeyRows& from = rowsOf(typedOn);
  const KeyRows& to = rowsOf(meant);
  QString result = text;
  for (qsizetype i = 0; i < result.size(); ++i) {
    const QChar c = text[i];
    // AZERTY digits sit in the shifted row, so without this skip a "9" would turn into "(" on
    // ЙЦУКЕН. Neighbours are read from text, not from the half-changed result.
    if (isSeparatorBetweenDigits(text, i) || (typedOn == KeyboardLayout::azerty && isDigit(c))) {
      continue;
    }
    result[i] = retypedChar(c, from, to);
  }
  return result;
}

std::optional<QString> retypedReminderLine(const QString& text, int defaultMorningHour,
                                           AppLang lang, const QDateTime& now) {
  const ScriptPresence present(text);
  if (present.cyrillic() == present.latin()) return std::nullopt;
  if (parseReminder(text, defaultMorningHour, lang, now)) return std::nullopt;
  using enum KeyboardLayout;
  const bool frenchFirst = lang == AppLang::fr;
  // The first success wins, so order matters when both readings parse: with a French interface,
  // Latin letters are tried as AZERTY before QWERTY.
  const std::array<std::pair<KeyboardLayout, KeyboardLayout>, 2> tries =
      present.latin() ? std::array{std::pair{frenchFirst ? azerty : qwerty, jcuken},
                                   std::pair{frenchFirst ? qwerty : azerty, jcuken}}
                      : std::array{std::pair{jcuken, frenchFirst ? azerty : qwerty},
                                   std::pair{jcuken, frenchFirst ? qwerty : azerty}};
  for (const auto& [typedOn, meant] : tries) {
    if (auto line = retypedIfReminder(text, typedOn, meant, defaultMorningHour, now)) return line;
  }
  return std::nullopt;
}

}  // namespace tickvale
