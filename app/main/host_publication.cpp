/*
 * Turns the active reminders, the settings and a given time into plain values for the host: future
 * notifications with their keys, one notification to show now, and the tray menu. Throughout, a
 * reminder due exactly at nowMs counts as overdue. The key texts built for the schedule and those
 * from notificationKey must stay identical, because a notification is matched to its earlier
 * schedule entry by that text alone.
 */
#include "main/host_publication.h"

#include <QDateTime>
#include <QHash>

#include "core/database/reminder_database.h"
#include "core/i18n/app_strings.h"
#include "core/nlp/due_format.h"
#include "core/scheduler/reminder_scheduler.h"

namespace tickvale {
namespace {

QString keyOf(const Reminder& reminder, const char* suffix) {
  return QString::number(reminder.id) + u':' + QLatin1String(suffix);
}

QDateTime localTime(qint64 ms) { return QDateTime::fromMSecsSinceEpoch(ms); }

// The entry's own day and time, «чт, 5 марта 09:00». Thousands of entries share a few hundred
// days, and formatting a date label is the costly part, so each day is formatted once.
class EntrySubtitles {
 public:
  // The language and now are fixed for the object's life. Labels are cached by date alone, so
  // changing either one would leave stale labels behind.
  EntrySubtitles(AppLang lang, QDateTime now) : _lang(lang), _now(std::move(now)) {}

  // Two entries on the same local day, at 09:00 and 17:30, share one cached label and differ only
  // in the time appended here.
  QString at(qint64 atMs) {
    const QDateTime at = localTime(atMs);
    auto label = _dateLabels.constFind(at.date());
    if (label == _dateLabels.cend()) {
      label = _dateLabels.insert(at.date(), formatWhen(at, _lang, _now).date);
    }
    return *label + u' ' + at.toString(QStringLiteral("HH:mm"));
  }

 private:
  AppLang _lang;
  QDateTime _now;
  QHash<QDate, QString> _dateLabels;
};

// An empty suffix marks the due notification and a set one marks a repeat, which selects the body
// text. The time comes from atMs rather than reminder.dueAt, so a repeat shows and carries its own
// moment.
ScheduledNotificationItem scheduledEntry(const Reminder& reminder, qint64 atMs,
                                         const AppSettings& settings, EntrySubtitles& subtitles,
                                         std::optional<QString> suffix) {
  const AppStrings strings = AppStrings::of(settings.lang);
  ScheduledNotificationItem entry;
  entry.id = reminder.id;
  entry.title = strings.reminderTitle(reminder.text, reminder.origin, true);
  entry.subtitle = subtitles.at(atMs);
  entry.body = suffix ? strings.repeatNotificationLabel() : strings.dueNotificationLabel();
  entry.dueAtMs = atMs;
  entry.playSound = settings.soundEnabled;
  // Moved last, because the choice of body above still reads it.
  entry.suffix = std::move(suffix);
  return entry;
}

// "today at 09:00" / «завтра в 09:00» / «jeu., 5 mars à 09:00».
QString menuDueText(qint64 dueAtMs, const AppStrings& strings, const QDateTime& now) {
  // The day field is compared as a fixed token, not as translated text; any day other than today
  // or tomorrow keeps its formatted date.
  const FormattedWhen when = formatWhen(localTime(dueAtMs), strings.lang(), now);
  QString day = when.date;
  if (when.day == u"today") day = strings.today().toLower();
  if (when.day == u"tomorrow") day = strings.tomorrow().toLower();
  return day + u' ' + strings.atWord() + u' ' + when.time;
}

}  // namespace

// Counts 0 and 1 both give "nag1" and 2 gives "nag2"; from 3 on there is no key. For id 7 the
// first repeat is "7:nag1".
std::optional<QString> notificationKey(const Reminder& reminder, bool isNag) {
  if (!isNag) return keyOf(reminder, "due");
  if (reminder.nagCount <= 1) return keyOf(reminder, "nag1");
  if (reminder.nagCount == 2) return keyOf(reminder, "nag2");
  return std::nullopt;
}

NativeSchedule buildNativeSchedule(const std::vector<Reminder>& active, const AppSettings& settings,
                                   qint64 nowMs, const std::set<QString>& previousKeys) {
  EntrySubtitles subtitles(settings.lang, localTime(nowMs));
  NativeSchedule schedule;
  for (const Reminder& reminder : active) {
    // An overdue reminder gets no entries at all, not even for repeats whose time is still ahead;
    // its due key is handled by the second loop.
    if (reminder.dueAt <= nowMs) continue;
    schedule.keys.insert(keyOf(reminder, "due"));
    schedule.entries.push_back(scheduledEntry(reminder, reminder.dueAt, settings, subtitles, {}));
    if (!settings.persistentNags) continue;
    // Both repeats are measured from the due time, not from each other.
    const struct {
      qint64 atMs;
      const char* suffix;
    } repeats[] = {{reminder.dueAt + ReminderScheduler::kFirstNagAfterDueMs, "nag1"},
                   {reminder.dueAt + ReminderDatabase::kSecondNagAfterDueMs, "nag2"}};
    for (const auto& repeat : repeats) {
      if (repeat.atMs <= nowMs) continue;
      schedule.keys.insert(keyOf(reminder, repeat.suffix));
      schedule.entries.push_back(scheduledEntry(reminder, repeat.atMs, settings, subtitles,
                                                QString::fromLatin1(repeat.suffix)));
    }
  }
  // Example: "7:due" was scheduled earlier and its time has now passed. The loop above skipped it,
  // so its key is kept here without an entry. A key absent from previousKeys is not added, and
  // repeat keys are not carried over.
  for (const Reminder& reminder : active) {
    const QString dueKey = keyOf(reminder, "due");
    if (reminder.dueAt <= nowMs && previousKeys.contains(dueKey)) schedule.keys.insert(dueKey);
  }
  return schedule;
}

ShownNotification buildShownNotification(const Reminder& reminder, bool isNag,
                                         const AppSettings& settings) {
  const AppStrings strings = AppStrings::of(settings.lang);
  ShownNotification shown;
  shown.title = strings.reminderTitle(reminder.text, reminder.origin);
  // A missing origin and an empty one are treated alike: the subtitle stays unset.
  if (reminder.origin && !reminder.origin->isEmpty()) {
    shown.subtitle = QStringLiteral("📨 ") + strings.originWord() + u' ' + *reminder.origin;
  }
  shown.body = isNag ? strings.repeatNotificationLabel() : strings.dueNotificationLabel();
  shown.playSound = settings.soundEnabled;
  return shown;
}

MenuBarPublication buildMenuBarPublication(const std::vector<Reminder>& active,
                                           const AppSettings& settings, qint64 nowMs) {
  const QDateTime now = localTime(nowMs);
  const AppStrings strings = AppStrings::of(settings.lang);
  MenuBarPublication publication;
  publication.activeCount = qint64(active.size());
  for (const Reminder& reminder : active) {
    const bool overdue = reminder.dueAt <= nowMs;
    if (overdue) ++publication.overdueCount;
    // Skips rather than breaks, so overdueCount still covers the reminders past the limit. The
    // listed ones are the first in the order of active, which is not sorted here.
    if (publication.items.size() == kMenuBarItemLimit) continue;
    publication.items.push_back({reminder.id,
                                 strings.reminderTitle(reminder.text, reminder.origin, true),
                                 menuDueText(reminder.dueAt, strings, now), overdue});
  }
  publication.labels = strings.menuLabels();
  publication.labels.insert(QStringLiteral("language"), toString(settings.lang));
  publication.labels.insert(QStringLiteral("menuBarDisplay"), toString(settings.menuBarDisplay));
  // With 13 active reminders and 10 listed, hidden is 3; with 10 or fewer it is 0 and the "more"
  // label is present but empty.
  const qint64 hidden = publication.activeCount - qint64(publication.items.size());
  publication.labels.insert(QStringLiteral("more"),
                            hidden > 0 ? strings.menuMoreReminders(hidden) : QString());
  return publication;
}

}  // namespace tickvale
