/*
 * Works out the new due time in the reschedule dialog from two inputs, the typed text and a base
 * moment. target() combines them: text that parses wins, otherwise the base counts, and the
 * preview, ahead() and save() all go through it. Picking a date or time edits the base and clears
 * the text, so the latest input decides. A nonzero _reminderId marks the dialog as open.
 */
#include "ui/dialogs/reschedule_dialog_state.h"

#include "core/nlp/due_presets.h"
#include "ui/composer/composer_texts.h"
#include "ui/dialogs/dialog_texts.h"
#include "ui/home/home_rules.h"

namespace tickvale {

RescheduleDialogState::RescheduleDialogState(const TickvaleAppState& controller, const Clock& clock,
                                             CardActions& actions, QObject* parent)
    : QObject(parent), _controller(controller), _clock(clock), _actions(actions) {}

void RescheduleDialogState::setText(const QString& text) {
  if (text == _text) return;
  _text = text;
  emit changed();
}

QString RescheduleDialogState::title() const {
  return DialogTexts::of(_controller.settings().lang).rescheduleTitle();
}

QString RescheduleDialogState::languageCode() const {
  return toString(_controller.settings().lang);
}

QString RescheduleDialogState::hint() const {
  return ComposerTexts::of(_controller.settings().lang).presets().join(QStringLiteral(" · "));
}

QString RescheduleDialogState::preview() const {
  return QStringLiteral("→ ") +
         formatDueText(target().toMSecsSinceEpoch(), _controller.settings().lang, _clock.nowMs());
}

QString RescheduleDialogState::cancelLabel() const {
  return DialogTexts::of(_controller.settings().lang).cancel();
}

QString RescheduleDialogState::saveLabel() const {
  return DialogTexts::of(_controller.settings().lang).save();
}

QString RescheduleDialogState::pickTimeLabel() const {
  return DialogTexts::of(_controller.settings().lang).pickTime();
}

QString RescheduleDialogState::previousMonthLabel() const {
  return DialogTexts::of(_controller.settings().lang).previousMonth();
}

QString RescheduleDialogState::nextMonthLabel() const {
  return DialogTexts::of(_controller.settings().lang).nextMonth();
}

bool RescheduleDialogState::pickable(int year, int month, int day) const {
  const QDate date(year, month, day);
  const QDateTime now = _clock.nowLocal();
  // An impossible date such as 31 February is refused first. Both ends of the range count, so
  // today itself can be picked.
  return date.isValid() && date >= now.date() && date <= now.addDays(kLastPickableDays).date();
}

QDateTime RescheduleDialogState::target() const {
  const QString typed = _text.trimmed();
  if (typed.isEmpty()) return _base;
  const AppSettings& settings = _controller.settings();
  // Text that cannot be parsed falls back to the base, as empty text does, so the preview still
  // shows a time.
  return parseWhen(typed, settings.defaultMorningHour, settings.lang, _clock.nowLocal())
      .value_or(_base);
}

void RescheduleDialogState::openFor(qint64 reminderId) {
  const std::optional<Reminder> reminder = _controller.reminder(reminderId);
  if (!reminder) return;
  const QDateTime now = _clock.nowLocal();
  const QDateTime due = QDateTime::fromMSecsSinceEpoch(reminder->dueAt);
  // A reminder due at 09:00 and opened at 14:20 starts from 15:20. One due exactly now counts as
  // passed.
  _base = due > now ? due : now.addSecs(3'600);
  _text.clear();
  _reminderId = reminderId;
  // Sent before shownChanged(), so the labels and picker values are refreshed by the time shown
  // turns true.
  emit changed();
  emit shownChanged();
}

void RescheduleDialogState::pickDate(int year, int month, int day) {
  const QDate date(year, month, day);
  if (!date.isValid()) return;
  // Only the day changes and the time of day stays. A past day is accepted here, but then ahead()
  // is false and save() refuses it.
  _base = QDateTime(date, _base.time());
  _text.clear();
  emit changed();
}

void RescheduleDialogState::pickTime(int hour, int minute) {
  const QTime time(hour, minute);
  if (!time.isValid()) return;
  _base = QDateTime(_base.date(), time);
  _text.clear();
  emit changed();
}

bool RescheduleDialogState::save() {
  if (!shown() || !ahead()) return false;
  const qint64 id = _reminderId;
  // Id and due time are taken before _close(), which zeroes the one and clears the text behind the
  // other.
  const qint64 dueAt = target().toMSecsSinceEpoch();
  _close();
  _actions.rescheduleExact(id, dueAt);
  return true;
}

void RescheduleDialogState::cancel() { _close(); }

void RescheduleDialogState::_close() {
  if (!shown()) return;
  _reminderId = 0;
  _text.clear();
  emit shownChanged();
}

}  // namespace tickvale
