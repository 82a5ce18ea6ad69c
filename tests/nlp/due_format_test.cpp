/*
 * Checks how a due time is shown and how it is chosen. formatRelative and formatWhen turn
 * durations and dates into texts for the three languages, presetDue turns short codes into due
 * times, and parseWhen does so for typed text. The current time is a parameter wherever it
 * matters, so the results are fixed.
 */
#include "core/nlp/due_format.h"
#include "core/nlp/due_presets.h"

#include <gtest/gtest.h>

#include "nlp_test_support.h"

namespace tickvale {
namespace {

using namespace std::chrono_literals;
using testing::local;

TEST(DueFormatTest, RelativeTexts) {
  struct Case {
    std::chrono::milliseconds duration;
    const char* ru;
    const char* en;
    const char* fr;
  };
  // Minutes are rounded before the unit is picked: 59 min 59 s becomes 60 min and so reads "1 h",
  // never "60 min". Days are rounded as well, with the step from 1 to 2 at 36 hours. Anything
  // negative is overdue, while 0 ms is not.
  const Case kCases[] = {
      {-1s, "просрочено", "overdue", "en retard"},
      {0ms, "через 0 мин", "in 0 min", "dans 0 min"},
      {999ms, "через 0 мин", "in 0 min", "dans 0 min"},
      {30s, "через 1 мин", "in 1 min", "dans 1 min"},
      {59min + 59s, "через 1 ч", "in 1 h", "dans 1 h"},
      {59min, "через 59 мин", "in 59 min", "dans 59 min"},
      {60min, "через 1 ч", "in 1 h", "dans 1 h"},
      {90min, "через 1 ч 30 мин", "in 1 h 30 m", "dans 1 h 30 min"},
      {23h + 59min, "через 23 ч 59 мин", "in 23 h 59 m", "dans 23 h 59 min"},
      {35h + 59min, "через 1 дн.", "in 1 d", "dans 1 j"},
      {36h, "через 2 дн.", "in 2 d", "dans 2 j"},
      {24h * 400, "через 400 дн.", "in 400 d", "dans 400 j"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.en);
    EXPECT_EQ(formatRelative(c.duration, AppLang::ru), QString::fromUtf8(c.ru));
    EXPECT_EQ(formatRelative(c.duration, AppLang::en), QString::fromUtf8(c.en));
    EXPECT_EQ(formatRelative(c.duration, AppLang::fr), QString::fromUtf8(c.fr));
  }
}

TEST(DueFormatTest, FormatWhenInEachLanguage) {
  const QDateTime now = local("2026-03-04T10:00");
  const QDateTime due = local("2026-03-05T09:05");
  // The day is a key that stays "tomorrow" in all three languages; the date and the relative text
  // are translated.
  EXPECT_EQ(formatWhen(due, AppLang::ru, now),
            (FormattedWhen{"tomorrow", "чт, 5 марта", "09:05", "через 23 ч 5 мин"}));
  EXPECT_EQ(formatWhen(due, AppLang::en, now),
            (FormattedWhen{"tomorrow", "Thu, 5 March", "09:05", "in 23 h 5 m"}));
  EXPECT_EQ(formatWhen(due, AppLang::fr, now),
            (FormattedWhen{"tomorrow", "jeu., 5 mars", "09:05", "dans 23 h 5 min"}));
}

TEST(DueFormatTest, DayKeys) {
  const QDateTime now = local("2026-12-16T10:00");
  // The calendar day decides, not the hours left: 23:59 is still today and one minute later is
  // tomorrow.
  EXPECT_EQ(formatWhen(local("2026-12-16T23:59"), AppLang::en, now).day, u"today");
  EXPECT_EQ(formatWhen(local("2026-12-17T00:00"), AppLang::en, now).day, u"tomorrow");
  EXPECT_EQ(formatWhen(local("2026-12-18T00:00"), AppLang::en, now).day, u"other");
  EXPECT_EQ(formatWhen(local("2026-12-16T09:00"), AppLang::en, now).relative, u"overdue");
}

TEST(DueFormatTest, Presets) {
  const QDateTime now = local("2026-12-16T20:30:15");
  // The offsets keep the seconds of "now", whereas evening and tomorrow land on the full hour.
  EXPECT_EQ(presetDue("10m", 9, 19, now), now.addSecs(600));
  EXPECT_EQ(presetDue("15m", 9, 19, now), now.addSecs(900));
  EXPECT_EQ(presetDue("1h", 9, 19, now), now.addSecs(3600));
  // The third argument is the evening hour. At 20:30 the hour 19 has passed and moves to the next
  // day, while 21 in the next call is still ahead.
  EXPECT_EQ(presetDue("evening", 9, 19, now), local("2026-12-17T19:00"));
  EXPECT_EQ(presetDue("evening", 9, 21, now), local("2026-12-16T21:00"));
  for (const char* code : {"tomorrow", "tom", "tom9"}) {
    EXPECT_EQ(presetDue(code, 7, 19, now), local("2026-12-17T07:00")) << code;
  }
  EXPECT_EQ(presetDue("week", 9, 19, now), std::nullopt);
  EXPECT_EQ(presetDue("", 9, 19, now), std::nullopt);
}

// Needs a local zone where clocks jump from 02:00 to 03:00 on 2026-03-29. "1h" adds elapsed time,
// so 01:30 becomes 03:30. The evening and tomorrow presets keep the hour on the clock, whether the
// night is shorter or longer.
TEST(DueFormatTest, PresetsAcrossDaylightSaving) {
  EXPECT_EQ(presetDue("1h", 9, 19, local("2026-03-29T01:30")), local("2026-03-29T03:30"));
  EXPECT_EQ(presetDue("evening", 9, 19, local("2026-03-28T20:00")), local("2026-03-29T19:00"));
  EXPECT_EQ(presetDue("tomorrow", 9, 19, local("2026-10-24T23:00")), local("2026-10-25T09:00"));
}

TEST(DueFormatTest, ParseWhenIsTheParsersDueTime) {
  const QDateTime now = local("2026-12-16T10:00");
  EXPECT_EQ(parseWhen("завтра в 10", 9, AppLang::ru, now), local("2026-12-17T10:00"));
  // Text without a recognised time gives nullopt, and the default hour of 9 is not used to make
  // one up.
  EXPECT_EQ(parseWhen("someday", 9, AppLang::en, now), std::nullopt);
}

}  // namespace
}  // namespace tickvale
