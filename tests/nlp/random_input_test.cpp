#include "core/nlp/reminder_parser.h"

#include <gtest/gtest.h>

#include <random>

#include "core/nlp/due_format.h"
#include "nlp_test_support.h"

namespace tickvale {
namespace {

// Pieces that reach deep into the recognisers, mixed with arbitrary code points.
constexpr const char* kPieces[] = {
    "завтра",
    "через",
    "в",
    "час",
    "часов",
    "вечера",
    "ночи",
    "утром",
    "пятницу",
    "мая",
    "сегодня",
    "послезавтра",
    "полчаса",
    "tomorrow",
    "tonight",
    "at",
    "in",
    "an",
    "hour",
    "pm",
    "a.m.",
    "next",
    "monday",
    "March",
    "3rd",
    "of",
    "demain",
    "dans",
    "à",
    "h",
    "heures",
    "le",
    "1er",
    "mai",
    "ce soir",
    "après-midi",
    "minuit",
    "0",
    "7",
    "12",
    "23",
    "24",
    "59",
    "99",
    "2030",
    "999999999999999",
    ":",
    ".",
    ",",
    "-",
    "--",
    "—",
    " ",
    "  ",
    "\u00a0",
    "\t",
    "d'",
    "'",
    "remind me to",
    "напомни",
    "please",
    "15м",
    "2ч",
};

QString randomText(std::mt19937_64& random) {
  std::uniform_int_distribution<int> length(0, 24);
  std::uniform_int_distribution<int> kind(0, 3);
  std::uniform_int_distribution<size_t> piece(0, std::size(kPieces) - 1);
  std::uniform_int_distribution<char32_t> bmp(1, 0xffff);
  std::uniform_int_distribution<char32_t> any(1, 0x10ffff);
  QString text;
  for (int i = length(random); i > 0; --i) {
    switch (kind(random)) {
      case 0:
        text += QChar(char16_t(bmp(random)));  // lone surrogates included
        break;
      case 1: {
        const char32_t codePoint = any(random);
        text += QString::fromUcs4(&codePoint, 1);
        break;
      }
      default:
        text += QString::fromUtf8(kPieces[piece(random)]);
        text += u' ';
    }
  }
  return text;
}

// No input may crash the parser or yield a due time that is not more than 5 s ahead.
TEST(RandomInputTest, ResultsAreAlwaysWellAhead) {
  const auto seed = std::random_device{}();
  SCOPED_TRACE(::testing::Message() << "seed " << seed);
  std::mt19937_64 random(seed);
  const QDateTime start = testing::local("2026-01-01T00:00");
  // Every minute of 2026 can be now, including both daylight-saving days.
  std::uniform_int_distribution<qint64> minuteOfYear(0, 365 * 24 * 60);
  std::uniform_int_distribution<int> millisecond(0, 999);
  std::uniform_int_distribution<int> morningHour(-2, 25);
  std::uniform_int_distribution<int> lang(0, 2);
  int results = 0;
  for (int i = 0; i < 20000; ++i) {
    const QDateTime now = start.addSecs(minuteOfYear(random) * 60).addMSecs(millisecond(random));
    const QString text = randomText(random);
    const auto parsed = parseReminder(text, morningHour(random), AppLang(lang(random)), now);
    if (!parsed) continue;
    ++results;
    ASSERT_TRUE(parsed->dueAt().isValid()) << text.toStdString();
    ASSERT_GT(now.msecsTo(parsed->dueAt()), 5000)
        << text.toStdString() << " at " << now.toString(Qt::ISODateWithMs).toStdString();
    ASSERT_FALSE(formatWhen(parsed->dueAt(), AppLang::fr, now).date.isEmpty());
  }
  // The pieces are chosen so that a good share of the inputs is understood.
  EXPECT_GT(results, 2000);
}

}  // namespace
}  // namespace tickvale
