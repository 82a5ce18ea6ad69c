/*
 * Turns the active reminders into the encoded notifications the host is given ahead of time,
 * reusing the last build's work for reminders that have not changed. A build first drops what was
 * made under other settings or another time zone, then takes over or makes the three entries of a
 * reminder and picks by the current time and the nag setting which are sent. The table it fills
 * replaces the old one, so reminders that are gone or overdue drop out.
 */
#include "controller/native_schedule_builder.h"

#include <QTimeZone>

#include "controller/host_publication.h"
#include "core/bridge/scheduled_notification_item.h"
#include "core/database/reminder_database.h"
#include "core/i18n/app_strings.h"
#include "core/nlp/due_format.h"
#include "core/scheduler/nag_timings.h"
#include "engine/value_codec.h"

namespace tickvale {
namespace {

// The values index the suffix, entry and key arrays, and kEntryKinds is their size, so a new kind
// belongs before it and needs a place in each array.
enum EntryKind { kDue, kFirstRepeat, kSecondRepeat, kEntryKinds };

// The suffix of each entry's identifier; none for the due entry.
constexpr std::array<const char*, kEntryKinds> kSuffixes{nullptr, "nag1", "nag2"};

// For repeats the kind doubles as the number of the repeat, 1 or 2, so the order of the enum
// matters.
qint64 afterDueMs(std::size_t kind, const NagTimings& timings) {
  return kind == kDue ? 0 : timings.plannedAfterDueMs(int(kind));
}

// "HH:mm" without going through a locale.
QString clockTime(QTime time) {
  const int hour = time.hour();
  const int minute = time.minute();
  // Splitting into tens and units pads with zeros: 9 hours and 5 minutes give 0, 9, colon, 0, 5.
  const QChar digits[] = {QChar(u'0' + hour / 10), QChar(u'0' + hour % 10), QChar(u':'),
                          QChar(u'0' + minute / 10), QChar(u'0' + minute % 10)};
  return QString(digits, 5);
}

}  // namespace

NativeSchedule NativeScheduleBuilder::build(const std::vector<Reminder>& active,
                                            const AppSettings& settings, qint64 nowMs,
                                            const std::set<QString>& previousKeys) {
  keepOnlyWhatStillHolds(settings);
  // A day's place in local time is looked up anew for each build, after any change of zone.
  _localDays = LocalDays();
  const QDateTime now = QDateTime::fromMSecsSinceEpoch(nowMs);
  // The due entry comes first in the enum, so a limit of 1 sends it alone.
  const std::size_t sentPerReminder = settings.persistentNags ? kEntryKinds : 1;
  const NagTimings timings = NagTimings::of(settings.followUps);
  NativeSchedule schedule;
  QHash<qint64, ReminderEntries> used;
  used.reserve(qsizetype(active.size()));
  for (const Reminder& reminder : active) {
    // A reminder due exactly now already counts as overdue and sends nothing more, not even
    // repeats still ahead. Only its due key can carry over, so a repeat delivered after this build
    // is shown directly.
    if (reminder.dueAt <= nowMs) {
      const QString dueKey = notificationKey(reminder.id, "due");
      if (previousKeys.contains(dueKey)) schedule.keys.insert(dueKey);
      continue;
    }
    const auto kept = _byReminder.find(reminder.id);
    // The reference is good for this pass only: a later insert may move what the hash holds.
    const ReminderEntries& entries =
        *used.insert(reminder.id, kept != _byReminder.end() && kept->describes(reminder)
                                      ? std::move(*kept)
                                      : makeEntries(reminder, settings, now));
    for (std::size_t kind = kDue; kind < sentPerReminder; ++kind) {
      if (entries.dueAt + afterDueMs(kind, timings) <= nowMs) continue;
      schedule.entries.push_back(entries.entries[kind]);
      schedule.keys.insert(entries.keys[kind]);
    }
  }
  _byReminder = std::move(used);
  return schedule;
}

void NativeScheduleBuilder::keepOnlyWhatStillHolds(const AppSettings& settings) {
  const QByteArray timeZone = QTimeZone::systemTimeZoneId();
  // persistentNags is not compared, because all three entries are made whatever its value and
  // build decides how many go out.
  if (settings.lang == _lang && settings.soundEnabled == _playSound &&
      settings.followUps == _followUps && settings.keepOnScreen == _keepOnScreen &&
      timeZone == _timeZone) {
    return;
  }
  // Labels are written in one language and keyed by calendar date, so a new sound setting or time
  // zone leaves them in place.
  if (settings.lang != _lang) _dateLabels.clear();
  _byReminder.clear();
  // subtitleAt formats with _lang, so this has to be set before build makes an entry.
  _lang = settings.lang;
  _playSound = settings.soundEnabled;
  _followUps = settings.followUps;
  _keepOnScreen = settings.keepOnScreen;
  _timeZone = timeZone;
}

NativeScheduleBuilder::ReminderEntries NativeScheduleBuilder::makeEntries(
    const Reminder& reminder, const AppSettings& settings, const QDateTime& now) {
  const AppStrings strings = AppStrings::of(settings.lang);
  ReminderEntries made;
  made.dueAt = reminder.dueAt;
  made.text = reminder.text;
  made.origin = reminder.origin;
  const QString title = strings.reminderTitle(reminder.text, reminder.origin, true);
  const NagTimings timings = NagTimings::of(settings.followUps);
  for (std::size_t kind = kDue; kind < kEntryKinds; ++kind) {
    const char* suffix = kSuffixes[kind];
    const qint64 atMs = reminder.dueAt + afterDueMs(kind, timings);
    ScheduledNotificationItem entry;
    entry.id = reminder.id;
    entry.title = title;
    // The entry's own time is used, not the reminder's: with a due time of 23:55, a repeat ten
    // minutes later reads 00:05 under the next day's date.
    entry.subtitle = subtitleAt(atMs, now);
    entry.body = suffix ? strings.repeatNotificationLabel() : strings.dueNotificationLabel();
    entry.dueAtMs = atMs;
    entry.playSound = settings.soundEnabled;
    entry.keepOnScreen = settings.keepOnScreen;
    if (suffix) entry.suffix = QString::fromLatin1(suffix);
    made.entries[kind] = ValueCodec::preEncode(entry.toMap());
    // The due entry carries no suffix itself, yet its key ends in due, which is the form build
    // looks up in previousKeys.
    made.keys[kind] = notificationKey(reminder.id, suffix ? suffix : "due");
  }
  return made;
}

QString NativeScheduleBuilder::subtitleAt(qint64 atMs, const QDateTime& now) {
  const LocalDays::LocalTime local = _localDays.at(atMs);
  auto label = _dateLabels.constFind(local.date);
  if (label == _dateLabels.cend()) {
    label = _dateLabels.insert(local.date,
                               formatWhen(QDateTime(local.date, local.time), _lang, now).date);
  }
  return *label + u' ' + clockTime(local.time);
}

}  // namespace tickvale
