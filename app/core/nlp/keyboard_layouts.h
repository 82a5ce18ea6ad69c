#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

#include "core/i18n/app_lang.h"

namespace tickvale {

// The three layouts whose users type each other's languages by mistake: the US QWERTY, the
// Russian ЙЦУКЕН and the French AZERTY.
enum class KeyboardLayout { qwerty, jcuken, azerty };

// The text as it would read had the same keys been pressed with the other layout active:
// retyped(u"ghbdtn", qwerty, jcuken) is «привет». Characters no key of typedOn gives stay as they
// are, and so do separators that already read right between two digits ("9:30", "25.12"), and
// digits typed on AZERTY (there they need Shift or the keypad: they were meant as digits).
QString retyped(const QString& text, KeyboardLayout typedOn, KeyboardLayout meant);

// The line retyped in the layout it was probably meant for, when as typed it holds no date or
// time but retyped it does: «pfdnhf d 9 gjpdjybnm vfvt» → «завтра в 9 позвонить маме».
// Lines of Latin letters are tried as Russian, lines of Cyrillic ones as English and French;
// the interface language decides which keyboard is tried first. Lines mixing both scripts are
// left alone.
std::optional<QString> retypedReminderLine(const QString& text, int defaultMorningHour,
                                           AppLang lang, const QDateTime& now);

}  // namespace tickvale
