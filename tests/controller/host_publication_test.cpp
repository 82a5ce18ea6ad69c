/*
 * Checks what the host is told about reminders, given fixed inputs and a fixed current time: the
 * notifications scheduled ahead, the menu bar list and the single notification shown at once.
 * Schedules pass through the value codec before they are read, so the tests see what the host
 * would receive. Several tests reuse one schedule builder across builds, because it keeps encoded
 * entries and must not return outdated ones. The last test compares the conversion to local days
 * with Qt's own.
 */
#include <QDateTime>

#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "controller/host_publication.h"
#include "controller/local_days.h"
#include "controller/native_schedule_builder.h"
#include "core/bridge/scheduled_notification_item.h"
#include "engine/value_codec.h"

namespace tickvale {
namespace {

// Local time, a Wednesday; the weekday names and clock times expected below follow from it.
const QDateTime kNow = QDateTime::fromString(QStringLiteral("2026-12-16T10:00:00"), Qt::ISODate);
const qint64 kNowMs = kNow.toMSecsSinceEpoch();
constexpr qint64 kMinute = 60'000;

Reminder reminderDue(qint64 id, qint64 dueAtMs, QString text = QStringLiteral("купить хлеб")) {
  Reminder reminder;
  reminder.id = id;
  reminder.text = std::move(text);
  reminder.dueAt = dueAtMs;
  // A reminder due exactly now already counts as sent, so kNowMs itself falls on the past side.
  reminder.status = dueAtMs <= kNowMs ? ReminderStatus::sent : ReminderStatus::scheduled;
  return reminder;
}

AppSettings settingsIn(AppLang lang, bool persistentNags = true) {
  AppSettings settings;
  settings.lang = lang;
  settings.persistentNags = persistentNags;
  return settings;
}

// The key follows the number of the repeat. Counts 0 and 1 both give nag1, 2 gives nag2, and 3
// gives none, since no third repeat is scheduled ahead.
TEST(HostPublicationTest, KeysNameTheDueNotificationAndTheFirstTwoRepeats) {
  Reminder reminder = reminderDue(7, kNowMs);
  EXPECT_EQ(notificationKey(reminder, false), QStringLiteral("7:due"));
  for (const auto& [nagCount, key] :
       std::vector<std::pair<int, std::optional<QString>>>{{0, QStringLiteral("7:nag1")},
                                                           {1, QStringLiteral("7:nag1")},
                                                           {2, QStringLiteral("7:nag2")},
                                                           {3, std::nullopt}}) {
    reminder.nagCount = nagCount;
    EXPECT_EQ(notificationKey(reminder, true), key) << nagCount;
  }
}

// The schedule's entries as the host reads them off the wire.
std::vector<ScheduledNotificationItem> itemsOf(const NativeSchedule& schedule) {
  std::vector<ScheduledNotificationItem> items;
  for (const Value& entry : schedule.entries) {
    // An entry may already be encoded and then cannot be read as a map directly; the round trip
    // turns either form into a plain map. The keys dereferenced below are required in every entry,
    // while subtitle, suffix and keepOnScreen may be missing.
    const Value map = ValueCodec::decode(ValueCodec::encode(entry));
    items.push_back({.id = *map.intAt(QStringLiteral("id")),
                     .title = *map.textAt(QStringLiteral("title")),
                     .subtitle = map.textAt(QStringLiteral("subtitle")),
                     .body = *map.textAt(QStringLiteral("body")),
                     .dueAtMs = *map.intAt(QStringLiteral("dueAtMs")),
                     .playSound = *map.boolAt(QStringLiteral("playSound")),
                     .suffix = map.textAt(QStringLiteral("suffix")),
                     .keepOnScreen = map.boolAt(QStringLiteral("keepOnScreen")).value_or(false)});
  }
  return items;
}

TEST(HostPublicationTest, UpcomingRemindersArePreScheduledWithTheirRepeats) {
  const Reminder soon = reminderDue(3, kNowMs + 10 * kMinute);
  // The last argument holds the keys still pending from the previous build; the empty set stands
  // for a first build.
  const NativeSchedule withNags =
      NativeScheduleBuilder().build({soon}, settingsIn(AppLang::en), kNowMs, {});
  const std::vector<ScheduledNotificationItem> items = itemsOf(withNags);
  ASSERT_EQ(items.size(), 3u);
  // One key per entry, in the form notificationKey gives, so a later build can tell what is
  // pending.
  EXPECT_EQ(withNags.keys, (std::set<QString>{"3:due", "3:nag1", "3:nag2"}));

  const ScheduledNotificationItem& due = items[0];
  EXPECT_EQ(due.dueAtMs, soon.dueAt);
  EXPECT_EQ(due.suffix, std::nullopt);
  // The reminder's own text is the title, and the body says what kind of notification it is.
  EXPECT_EQ(due.body, QStringLiteral("🔔 Reminder"));
  EXPECT_EQ(due.title, QStringLiteral("купить хлеб"));
  EXPECT_EQ(due.subtitle, QStringLiteral("Wed, 16 December 10:10"));
  EXPECT_TRUE(due.playSound);

  const ScheduledNotificationItem& secondRepeat = items[2];
  // The second repeat comes 345 minutes, or 5 h 45 min, after the due time: 10:10 becomes 15:55.
  // It is counted from the due time and not from the first repeat.
  EXPECT_EQ(secondRepeat.dueAtMs, soon.dueAt + 345 * kMinute);
  EXPECT_EQ(secondRepeat.suffix, QStringLiteral("nag2"));
  EXPECT_EQ(secondRepeat.body, QStringLiteral("🔁 Reminder follow-up"));
  EXPECT_EQ(secondRepeat.subtitle, QStringLiteral("Wed, 16 December 15:55"))
      << "the subtitle tells the repeat's own time";

  // Without repeats only the due entry and its key remain, and the sound setting reaches that
  // entry.
  AppSettings quiet = settingsIn(AppLang::en, false);
  quiet.soundEnabled = false;
  const NativeSchedule withoutNags = NativeScheduleBuilder().build({soon}, quiet, kNowMs, {});
  ASSERT_EQ(withoutNags.entries.size(), 1u);
  EXPECT_FALSE(itemsOf(withoutNags)[0].playSound);
  EXPECT_EQ(withoutNags.keys, (std::set<QString>{"3:due"}));
}

TEST(HostPublicationTest, FollowUpAndKeepOnScreenSettingsReachTheEntriesOfKeptReminders) {
  const Reminder soon = reminderDue(3, kNowMs + 10 * kMinute);
  // Shared by all builds in this test, so entries kept from one call are candidates for reuse in
  // the next.
  NativeScheduleBuilder builder;
  const auto entryTimes = [&](const AppSettings& settings) {
    std::vector<std::pair<qint64, bool>> times;
    for (const auto& item : itemsOf(builder.build({soon}, settings, kNowMs, {}))) {
      // Offsets from the due time make the three expected lists easy to compare.
      times.emplace_back(item.dueAtMs - soon.dueAt, item.keepOnScreen);
    }
    return times;
  };
  AppSettings settings = settingsIn(AppLang::en);
  const std::vector<std::pair<qint64, bool>> standard{
      {0, false}, {45 * kMinute, false}, {345 * kMinute, false}};
  EXPECT_EQ(entryTimes(settings), standard);

  // Both changes must reach entries of a reminder that did not change itself, and the repeats move
  // from 45 and 345 minutes to 5 and 10.
  settings.followUps = FollowUps::every5Minutes;
  settings.keepOnScreen = true;
  EXPECT_EQ(entryTimes(settings), (std::vector<std::pair<qint64, bool>>{
                                      {0, true}, {5 * kMinute, true}, {10 * kMinute, true}}))
      << "entries kept from the last build were made for the old settings";

  // Going back must not bring up the entries made for the five-minute setting either.
  EXPECT_EQ(entryTimes(settingsIn(AppLang::en)), standard);
  // The flag is left out of the map when it is off, and not sent as false.
  const Value plain = ValueCodec::decode(
      ValueCodec::encode(builder.build({soon}, settingsIn(AppLang::en), kNowMs, {}).entries[0]));
  EXPECT_FALSE(plain.asMap()->contains(QStringLiteral("keepOnScreen")))
      << "the default sends what it always sent";
}

// None of the three reminders lies ahead, so nothing is scheduled. Of the pending keys, 4:due
// stays; 4:nag1 goes although reminder 4 is active, and 9:due goes because no reminder 9 was
// passed in. Reminders 5 and 6 had no pending key and gain none.
TEST(HostPublicationTest, OverdueRemindersGetNoEntriesButKeepTheirPendingKey) {
  const Reminder overdue = reminderDue(4, kNowMs - kMinute);
  const Reminder forgotten = reminderDue(5, kNowMs - 2 * kMinute);
  const Reminder atNow = reminderDue(6, kNowMs);
  const NativeSchedule schedule = NativeScheduleBuilder().build(
      {overdue, forgotten, atNow}, settingsIn(AppLang::ru), kNowMs,
      {QStringLiteral("4:due"), QStringLiteral("4:nag1"), QStringLiteral("9:due")});
  EXPECT_TRUE(schedule.entries.empty());
  EXPECT_EQ(schedule.keys, (std::set<QString>{"4:due"}))
      << "only the due key of an active overdue reminder carries over";
}

TEST(HostPublicationTest, BlankTextsAreTitledWithTheSender) {
  // Three spaces: text made up of blanks is treated as if there were none.
  Reminder forwarded = reminderDue(8, kNowMs + 5 * kMinute, QStringLiteral("   "));
  forwarded.origin = QStringLiteral("Anna");
  const AppSettings english = settingsIn(AppLang::en);

  const NativeSchedule schedule = NativeScheduleBuilder().build({forwarded}, english, kNowMs, {});
  EXPECT_EQ(itemsOf(schedule)[0].title, QStringLiteral("Message from Anna"));
  const MenuBarPublication menu = buildMenuBarPublication({forwarded}, english, kNowMs);
  EXPECT_EQ(menu.items[0].title, QStringLiteral("Message from Anna"));

  // A notification shown at once names the sender in its subtitle, so its title is the bare
  // "Message". The schedule and the menu have no such line and put the sender into the title.
  const ShownNotification shown = buildShownNotification(forwarded, false, english);
  EXPECT_EQ(shown.title, QStringLiteral("Message"));
  EXPECT_EQ(shown.subtitle, QStringLiteral("📨 from Anna"));
  EXPECT_EQ(shown.body, QStringLiteral("🔔 Reminder"));

  // Without a sender there is no subtitle at all; unlike a scheduled entry, this one does not show
  // a time there.
  const ShownNotification repeat = buildShownNotification(reminderDue(9, kNowMs), true, english);
  EXPECT_EQ(repeat.subtitle, std::nullopt);
  EXPECT_EQ(repeat.body, QStringLiteral("🔁 Reminder follow-up"));
}

TEST(HostPublicationTest, MenuListsTenRemindersAndCountsTheRest) {
  std::vector<Reminder> active;
  // Ids 1 to 12, due one minute apart and all ahead of now.
  for (int i = 0; i < 12; ++i) active.push_back(reminderDue(i + 1, kNowMs + (i + 1) * kMinute));

  const MenuBarPublication english =
      buildMenuBarPublication(active, settingsIn(AppLang::en), kNowMs);
  EXPECT_EQ(english.activeCount, 12);
  EXPECT_EQ(english.items.size(), 10u);
  // 12 active reminders less the 10 listed leave 2.
  EXPECT_EQ(english.labels.value("more"), QStringLiteral("2 more… — show all"));
  EXPECT_EQ(buildMenuBarPublication(active, settingsIn(AppLang::ru), kNowMs).labels.value("more"),
            QStringLiteral("Ещё 2… — показать все"));

  // The boundary: with ten reminders nothing is left over, so there is no text for the rest.
  active.resize(10);
  const MenuBarPublication exactlyTen =
      buildMenuBarPublication(active, settingsIn(AppLang::en), kNowMs);
  EXPECT_EQ(exactlyTen.labels.value("more"), QString());
  // value() returns an empty string for a missing key too, so the number of labels is checked as
  // well.
  EXPECT_EQ(exactlyTen.labels.size(), 20);
}

TEST(HostPublicationTest, MenuRowsSayTheDayAndTime) {
  // The days are counted from kNow, so the rows fall on the day before, the same day and the next
  // day.
  const QDateTime yesterdayNine(kNow.date().addDays(-1), QTime(9, 0));
  const QDateTime todaySix(kNow.date(), QTime(18, 0));
  const QDateTime tomorrowEight(kNow.date().addDays(1), QTime(8, 0));
  const std::vector<Reminder> active = {reminderDue(1, yesterdayNine.toMSecsSinceEpoch()),
                                        reminderDue(2, todaySix.toMSecsSinceEpoch()),
                                        reminderDue(3, tomorrowEight.toMSecsSinceEpoch())};
  const struct {
    AppLang lang;
    // Today and tomorrow are named by a word, while yesterday is written out as a date. The clock
    // stays in 24-hour form in all three languages.
    QStringList dues;
  } cases[] = {
      {AppLang::en, {"Tue, 15 December at 09:00", "today at 18:00", "tomorrow at 08:00"}},
      {AppLang::ru, {"вт, 15 декабря в 09:00", "сегодня в 18:00", "завтра в 08:00"}},
      {AppLang::fr, {"mar., 15 décembre à 09:00", "aujourd’hui à 18:00", "demain à 08:00"}},
  };
  for (const auto& testCase : cases) {
    AppSettings settings = settingsIn(testCase.lang);
    settings.menuBarDisplay = MenuBarDisplay::count;
    const MenuBarPublication menu = buildMenuBarPublication(active, settings, kNowMs);
    QStringList dues;
    for (const DesktopMenuBarItem& item : menu.items) dues << item.due;
    EXPECT_EQ(dues, testCase.dues);
    // Only yesterday's row is overdue: 18:00 today is still eight hours ahead of kNow.
    EXPECT_EQ(menu.overdueCount, 1);
    EXPECT_TRUE(menu.items[0].overdue);
    EXPECT_FALSE(menu.items[1].overdue);
    // The labels also carry current settings, as the setting's own name and not as translated
    // text.
    EXPECT_EQ(menu.labels.value("language"), toString(testCase.lang));
    EXPECT_EQ(menu.labels.value("menuBarDisplay"), QStringLiteral("count"));
  }
}

// Runs one long-lived builder beside a new one at every step. The new one has nothing to reuse, so
// its output is the reference, and any difference means an entry was kept although something it
// depends on had changed.
TEST(HostPublicationTest, KeptEntriesGiveWhatAFreshBuildGives) {
  std::vector<Reminder> active;
  // Due 20, 40, 60, 80, 100 and 120 minutes from now.
  for (int i = 0; i < 6; ++i) active.push_back(reminderDue(i + 1, kNowMs + (i + 1) * 20 * kMinute));
  AppSettings settings = settingsIn(AppLang::en);
  qint64 now = kNowMs;
  NativeScheduleBuilder kept;
  // Each side gets the keys of its own last build, so a wrong key set on one side cannot hide by
  // being fed to both.
  std::set<QString> keptKeys;
  std::set<QString> freshKeys;
  // The steps build on each other and their order matters. Once reminder 1 is completed and the
  // clock has moved 61 minutes, reminder 2, due at 40, is overdue, while reminder 3, snoozed from
  // 60 to 150, is still ahead.
  const struct {
    const char* change;
    std::function<void()> apply;
  } steps[] = {
      {"first build", [] {}},
      {"renamed", [&] { active[1].text = QStringLiteral("renamed"); }},
      {"snoozed", [&] { active[2].dueAt += 90 * kMinute; }},
      {"forwarded", [&] { active[3].origin = QStringLiteral("Anna"); }},
      {"blank text titled by its sender", [&] { active[3].text = QStringLiteral(" "); }},
      {"completed", [&] { active.erase(active.begin()); }},
      {"created", [&] { active.push_back(reminderDue(40, kNowMs + 3 * 24 * 60 * kMinute)); }},
      {"an hour later: one due, one first repeat gone", [&] { now += 61 * kMinute; }},
      {"in French", [&] { settings.lang = AppLang::fr; }},
      {"silent", [&] { settings.soundEnabled = false; }},
      {"without repeats", [&] { settings.persistentNags = false; }},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.change);
    // Applied before either build, so both see the same reminders, settings and time.
    step.apply();
    const NativeSchedule fromKept = kept.build(active, settings, now, keptKeys);
    const NativeSchedule fresh = NativeScheduleBuilder().build(active, settings, now, freshKeys);
    // Compared as sent: entries encoded in an earlier build must still say what a fresh one does.
    EXPECT_EQ(ValueCodec::encode(fromKept.entries), ValueCodec::encode(fresh.entries));
    EXPECT_EQ(fromKept.keys, fresh.keys);
    keptKeys = fromKept.keys;
    freshKeys = fresh.keys;
  }
}

TEST(LocalDaysTest, PlacesInstantsAsTheTimeZoneDoesAcrossDaylightSavingChanges) {
  // Used for both spans, so days remembered from March must not affect the answers for October.
  LocalDays days;
  const struct {
    const char* span;
    // Each span begins at midnight on the day before the European clock changes of 2026 and runs
    // past them. In a time zone without these changes the comparison still holds but crosses no
    // jump.
    QDateTime from;
  } spans[] = {
      {"spring forward", QDateTime(QDate(2026, 3, 28), QTime(0, 0))},
      {"fall back", QDateTime(QDate(2026, 10, 24), QTime(0, 0))},
  };
  for (const auto& span : spans) {
    SCOPED_TRACE(span.span);
    // Three days in steps of seven minutes and a second, so every minute of the hour comes up.
    for (qint64 ms = span.from.toMSecsSinceEpoch(), end = ms + 3 * 24 * 60 * kMinute; ms < end;
         ms += 7 * kMinute + 1000) {
      // Qt's conversion is the reference. The times are compared in full, so an error of an hour
      // or a single second both fail, and the assertion stops at the first wrong instant.
      const QDateTime expected = QDateTime::fromMSecsSinceEpoch(ms);
      const LocalDays::LocalTime local = days.at(ms);
      ASSERT_EQ(local.date, expected.date()) << ms;
      ASSERT_EQ(local.time, expected.time()) << ms;
    }
  }
}

}  // namespace
}  // namespace tickvale
