#pragma once

#include <QtQml/qqmlregistration.h>
#include <QDateTime>
#include <QObject>

#include "controller/tickvale_app_state.h"
#include "engine/clock.h"
#include "ui/home/card_actions.h"

namespace tickvale {

// The "Custom time" dialog of a card: a typed time, or a date and a time picked, previewed as the
// new due time; it saves only a moment ahead of now.
class RescheduleDialogState : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("The reschedule dialog belongs to the home screen")
  Q_PROPERTY(bool shown READ shown NOTIFY shownChanged)
  Q_PROPERTY(QString text READ text WRITE setText NOTIFY changed)
  Q_PROPERTY(QString title READ title NOTIFY changed)
  // The fourteen quick presets joined by " · ".
  Q_PROPERTY(QString hint READ hint NOTIFY changed)
  Q_PROPERTY(QString dateLabel READ dateLabel NOTIFY changed)
  Q_PROPERTY(QString timeLabel READ timeLabel NOTIFY changed)
  // "→ " and the target's due text.
  Q_PROPERTY(QString preview READ preview NOTIFY changed)
  Q_PROPERTY(bool ahead READ ahead NOTIFY changed)
  Q_PROPERTY(QString cancelLabel READ cancelLabel NOTIFY changed)
  Q_PROPERTY(QString saveLabel READ saveLabel NOTIFY changed)
  // The time picker's confirming button.
  Q_PROPERTY(QString pickTimeLabel READ pickTimeLabel NOTIFY changed)
  // The calendar's buttons to the month before and after.
  Q_PROPERTY(QString previousMonthLabel READ previousMonthLabel NOTIFY changed)
  Q_PROPERTY(QString nextMonthLabel READ nextMonthLabel NOTIFY changed)
  // What the pickers open at; the month counts from 1.
  Q_PROPERTY(int baseYear READ baseYear NOTIFY changed)
  Q_PROPERTY(int baseMonth READ baseMonth NOTIFY changed)
  Q_PROPERTY(int baseDay READ baseDay NOTIFY changed)
  Q_PROPERTY(int baseHour READ baseHour NOTIFY changed)
  Q_PROPERTY(int baseMinute READ baseMinute NOTIFY changed)
  // The interface language, in which the toolkit's calendar names months and weekdays.
  Q_PROPERTY(QString languageCode READ languageCode NOTIFY changed)

 public:
  static constexpr qint64 kLastPickableDays = 1'825;

  RescheduleDialogState(const TickvaleAppState& controller, const Clock& clock,
                        CardActions& actions, QObject* parent = nullptr);

  bool shown() const { return _reminderId != 0; }
  const QString& text() const { return _text; }
  void setText(const QString& text);
  QString title() const;
  QString hint() const;
  QString dateLabel() const { return _base.toString(QStringLiteral("dd.MM.yyyy")); }
  QString timeLabel() const { return _base.toString(QStringLiteral("HH:mm")); }
  QString preview() const;
  bool ahead() const { return target() > _clock.nowLocal(); }
  QString cancelLabel() const;
  QString saveLabel() const;
  QString pickTimeLabel() const;
  QString previousMonthLabel() const;
  QString nextMonthLabel() const;
  int baseYear() const { return _base.date().year(); }
  int baseMonth() const { return _base.date().month(); }
  int baseDay() const { return _base.date().day(); }
  int baseHour() const { return _base.time().hour(); }
  int baseMinute() const { return _base.time().minute(); }
  QString languageCode() const;
  // The date picker offers today up to five years ahead.
  Q_INVOKABLE bool pickable(int year, int month, int day) const;

  // The typed time, else the base.
  QDateTime target() const;

  // Opens for a reminder; its due time is the base, or an hour from now when it has passed.
  void openFor(qint64 reminderId);
  // A picked day or time replaces that part of the base and empties the text.
  Q_INVOKABLE void pickDate(int year, int month, int day);
  Q_INVOKABLE void pickTime(int hour, int minute);
  // Save and Enter: closes with the target when it lies ahead; false (and open) otherwise.
  Q_INVOKABLE bool save();
  Q_INVOKABLE void cancel();

 signals:
  void changed();
  void shownChanged();

 private:
  void _close();

  const TickvaleAppState& _controller;
  const Clock& _clock;
  CardActions& _actions;
  qint64 _reminderId = 0;
  QDateTime _base;
  QString _text;
};

}  // namespace tickvale
