/*
 * Turns reminders, settings and an instant into what the host displays: the key and content of a
 * notification, and the tray menu's items, counts and labels. Texts come from AppStrings in the
 * language of the settings, and due times are read in the system's time zone. Nothing is kept
 * between calls.
 */
#include "controller/host_publication.h"

#include <QDateTime>

#include "core/i18n/app_strings.h"
#include "core/nlp/due_format.h"

namespace tickvale {
namespace {

QDateTime localTime(qint64 ms) { return QDateTime::fromMSecsSinceEpoch(ms); }

}  // namespace

QString dueText(qint64 dueAtMs, const AppStrings& strings, const QDateTime& now) {
  const FormattedWhen when = formatWhen(localTime(dueAtMs), strings.lang(), now);
  QString day = when.date;
  // The words today and tomorrow are compared as fixed marks, and the translated word in lower
  // case replaces the date; on other days the formatted date stands.
  if (when.day == u"today") day = strings.today().toLower();
  if (when.day == u"tomorrow") day = strings.tomorrow().toLower();
  return day + u' ' + strings.atWord() + u' ' + when.time;
}

QString notificationKey(qint64 reminderId, const char* suffix) {
  return QString::number(reminderId) + u':' + QLatin1String(suffix);
}

std::optional<QString> notificationKey(const Reminder& reminder, bool isNag) {
  if (!isNag) return notificationKey(reminder.id, "due");
  // A repeat with nagCount 0 or 1 gets nag1 and 2 gets nag2; from 3 on there is no key, so the
  // delivery code shows the repeat itself.
  if (reminder.nagCount <= 1) return notificationKey(reminder.id, "nag1");
  if (reminder.nagCount == 2) return notificationKey(reminder.id, "nag2");
  return std::nullopt;
}

ShownNotification buildShownNotification(const Reminder& reminder, bool isNag,
                                         const AppSettings& settings) {
  const AppStrings strings = AppStrings::of(settings.lang);
  ShownNotification shown;
  shown.title = strings.reminderTitle(reminder.text, reminder.origin);
  // An origin that is present but empty leaves the subtitle unset, as a missing one does.
  if (reminder.origin && !reminder.origin->isEmpty()) {
    shown.subtitle = QStringLiteral("📨 ") + strings.originWord() + u' ' + *reminder.origin;
  }
  shown.body = isNag ? strings.repeatNotificationLabel() : strings.dueNotificationLabel();
  shown.playSound = settings.soundEnabled;
  shown.keepOnScreen = settings.keepOnScreen;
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
    // Counted before the limit is tested, and the loop goes on past the limit: with 14 active
    // reminders, 12 of them overdue, overdueCount is 12 while items stops at 10.
    if (overdue) ++publication.overdueCount;
    if (publication.items.size() == kMenuBarItemLimit) continue;
    publication.items.push_back({reminder.id,
                                 strings.reminderTitle(reminder.text, reminder.origin, true),
                                 dueText(reminder.dueAt, strings, now), overdue});
  }
  publication.labels = strings.menuLabels();
  publication.labels.insert(QStringLiteral("language"), toString(settings.lang));
  publication.labels.insert(QStringLiteral("menuBarDisplay"), toString(settings.menuBarDisplay));
  // With 14 active and 10 listed this is 4. With 10 or fewer active it is 0 and the label is
  // inserted empty, so the key is present either way.
  const qint64 hidden = publication.activeCount - qint64(publication.items.size());
  publication.labels.insert(QStringLiteral("more"),
                            hidden > 0 ? strings.menuMoreReminders(hidden) : QString());
  return publication;
}

}  // namespace tickvale
