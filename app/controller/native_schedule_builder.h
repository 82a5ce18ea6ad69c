#pragma once

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QString>

#include <array>
#include <optional>
#include <set>
#include <vector>

#include "controller/local_days.h"
#include "core/i18n/app_lang.h"
#include "core/models/app_settings.h"
#include "core/models/reminder.h"
#include "engine/value.h"

namespace tickvale {

struct NativeSchedule {
  // ScheduledNotificationItem maps in the order they are sent, each encoded once for all the
  // builds that keep it.
  Value::List entries;
  std::set<QString> keys;
};

// Builds the notifications to pre-schedule on the host. App publishes the whole list after
// every change, and nearly all of it is as before: what a reminder's entries hold depends only
// on its id, due time, text and origin and on the language, sound and follow-up settings (and
// whether it stays on screen), so those of an
// unchanged reminder are kept from the last build and only their selection by now is made anew.
class NativeScheduleBuilder {
 public:
  // Entries for every active reminder due after now (and its two repeats when persistent nags
  // are on), with their keys; keys of overdue reminders that are still in previousKeys carry
  // over, since their delivery is still to be suppressed.
  NativeSchedule build(const std::vector<Reminder>& active, const AppSettings& settings,
                       qint64 nowMs, const std::set<QString>& previousKeys);

 private:
  // A reminder's due entry and its two repeats, whether or not they are sent.
  struct ReminderEntries {
    qint64 dueAt = 0;
    QString text;
    std::optional<QString> origin;
    std::array<Value, 3> entries;
    std::array<QString, 3> keys;

    bool describes(const Reminder& reminder) const {
      return dueAt == reminder.dueAt && text == reminder.text && origin == reminder.origin;
    }
  };

  // Forgets every kept entry when they were made for other settings or another time zone.
  void keepOnlyWhatStillHolds(const AppSettings& settings);
  ReminderEntries makeEntries(const Reminder& reminder, const AppSettings& settings,
                              const QDateTime& now);
  // The entry's own day and time, «чт, 5 марта 09:00».
  QString subtitleAt(qint64 atMs, const QDateTime& now);

  QHash<qint64, ReminderEntries> _byReminder;
  AppLang _lang = AppLang::ru;
  bool _playSound = true;
  FollowUps _followUps = FollowUps::standard;
  bool _keepOnScreen = false;
  QByteArray _timeZone;
  // Formatting a date label is the costly part of an entry; a day's label is formatted once.
  QHash<QDate, QString> _dateLabels;
  LocalDays _localDays;
};

}  // namespace tickvale
