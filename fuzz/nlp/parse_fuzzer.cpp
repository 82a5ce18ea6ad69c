// libFuzzer target for the reminder parser and the functions around it.
//
// Input: byte 0 picks the language and whether the rest is UTF-8 or raw UTF-16 (so lone
// surrogates reach the parser too), byte 1 the morning hour (also outside 0..23), bytes 2-4 the
// minute of 2026 that is "now" (both daylight-saving days included), the rest the text.
// Any result, and the other reading of its hour, must be a valid moment more than 5 seconds after
// now; a line offered retyped in another keyboard layout must read as a reminder.

#include <QDateTime>
#include <QString>

#include <cstdint>
#include <cstdlib>

#include "core/nlp/due_format.h"
#include "core/nlp/due_presets.h"
#include "core/nlp/keyboard_layouts.h"
#include "core/nlp/reminder_parser.h"

namespace {

QString textOf(const uint8_t* data, size_t size, bool utf16) {
  if (!utf16) return QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
  QString text;
  for (size_t i = 0; i + 1 < size; i += 2) text += QChar(char16_t(data[i] | (data[i + 1] << 8)));
  return text;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  setenv("TZ", "Europe/Paris", 1);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 5) return 0;
  const auto lang = tickvale::AppLang(data[0] % 3);
  const bool utf16 = (data[0] & 0x80) != 0;
  const int morningHour = int(data[1] % 28) - 2;
  const qint64 minuteOfYear = (data[2] | (data[3] << 8) | (data[4] << 16)) % (366 * 24 * 60);
  static const QDateTime kYearStart(QDate(2026, 1, 1), QTime(0, 0));
  const QDateTime now = kYearStart.addSecs(minuteOfYear * 60);
  const QString text = textOf(data + 5, size - 5, utf16);

  const auto parsed = tickvale::parseReminder(text, morningHour, lang, now);
  if (parsed) {
    if (!parsed->dueAt().isValid() || now.msecsTo(parsed->dueAt()) <= 5000) abort();
    const tickvale::FormattedWhen when = tickvale::formatWhen(parsed->dueAt(), lang, now);
    if (when.date.isEmpty() || when.time.size() != 5) abort();
    const std::optional<QDateTime> other = parsed->otherReading();
    if (other && (!other->isValid() || now.msecsTo(*other) <= 5000)) abort();
  }
  if (const auto retyped = tickvale::retypedReminderLine(text, morningHour, lang, now)) {
    const auto readsAsReminder = [&](tickvale::AppLang language) {
      return tickvale::parseReminder(*retyped, morningHour, language, now).has_value();
    };
    const bool anyLanguage = readsAsReminder(tickvale::AppLang::ru) ||
                             readsAsReminder(tickvale::AppLang::en) ||
                             readsAsReminder(tickvale::AppLang::fr);
    if (parsed || !anyLanguage) abort();
  }
  tickvale::cleanText(text);
  tickvale::presetDue(text.left(8), morningHour, morningHour + 10, now);
  return 0;
}
