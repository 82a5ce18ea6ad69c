/*
 * Carries out card actions along two paths. Snoozing, rescheduling, moving to notes, renaming and
 * emptying the trash call the controller at once and then acknowledge. Completing, deleting and
 * restoring acknowledge first and hand the controller call to _leave, which runs it after the exit
 * has played. _exitKinds links the two halves: it tells the view which exit to show and makes a
 * second click on a leaving card do nothing.
 */
#include "ui/home/card_actions.h"

#include "core/feedback/ui_feedback.h"
#include "ui/composer/composer_rules.h"
#include "ui/effects/motion.h"
#include "ui/home/home_rules.h"
#include "ui/home/home_texts.h"

namespace tickvale {
namespace {

constexpr qint64 kRestoreLeadMs = 900'000;
// The collapse that follows an exit's delay.
constexpr std::chrono::milliseconds kCollapse{320};

const QString kComplete = QStringLiteral("complete");
const QString kDelete = QStringLiteral("delete");
const QString kRemove = QStringLiteral("remove");

}  // namespace

CardActions::CardActions(TickvaleAppState& controller, const Clock& clock, ToastFeed& toast,
                         QObject* parent)
    : QObject(parent), _controller(controller), _clock(clock), _toast(toast) {}

void CardActions::complete(qint64 id) {
  // Checked before the sound and toast, so a double click neither repeats them nor queues a second
  // completion.
  if (_exitKinds.contains(id)) return;
  UiFeedback::completed();
  _toast.show(QStringLiteral("check"), HomeTexts::of(_controller.settings().lang).doneToast(),
              QStringLiteral("success"));
  _leave(id, kComplete, [this, id] { _controller._completeReminder(id); });
}

// The card plays no exit here, so the controller is called directly and whatever is selected is
// cleared.
void CardActions::snooze(qint64 id, int minutes) {
  _controller._snoozeMinutes(id, minutes);
  emit unselectRequested(0);
  const HomeTexts texts = HomeTexts::of(_controller.settings().lang);
  _acknowledge(QStringLiteral("snooze"),
               texts.rescheduledToast(_dueText(_clock.nowMs() + minutes * 60'000LL)),
               QStringLiteral("accent"));
}

void CardActions::reschedulePreset(qint64 id, const QString& key, const QString& label) {
  _controller._reschedulePreset(id, key);
  emit unselectRequested(0);
  _acknowledge(QStringLiteral("calendarCheck"),
               HomeTexts::of(_controller.settings().lang).rescheduledToast(label.toLower()),
               QStringLiteral("accent"));
}

void CardActions::moveToNotes(qint64 id) {
  _controller._moveToNotes(id);
  emit unselectRequested(0);
  _acknowledge(QStringLiteral("note"),
               HomeTexts::of(_controller.settings().lang).movedToNotesToast(),
               QStringLiteral("accent"));
}

void CardActions::moveToTrash(qint64 id) {
  _delete(id, QStringLiteral("bin"), HomeTexts::of(_controller.settings().lang).movedToTrashToast(),
          [this, id] { _controller._deleteReminder(id); });
}

void CardActions::deletePermanently(qint64 id) {
  _delete(id, QStringLiteral("binCross"),
          HomeTexts::of(_controller.settings().lang).deletedPermanentlyToast(),
          [this, id] { _controller._permanentlyDeleteReminder(id); });
}

void CardActions::restoreCompleted(qint64 id) {
  if (_exitKinds.contains(id)) return;
  // Fixed at the click, not when the card has gone.
  const qint64 dueAt = _clock.nowMs() + kRestoreLeadMs;
  // The toast and the later controller call use the same dueAt, so the time announced is the time
  // set even though the call comes 320 ms later.
  _acknowledge(QStringLiteral("restore"),
               HomeTexts::of(_controller.settings().lang).rescheduledToast(_dueText(dueAt)),
               QStringLiteral("accent"));
  _leave(id, kRemove, [this, id, dueAt] { _controller._restoreReminder(id, dueAt); });
}

void CardActions::restoreFromTrash(qint64 id) {
  if (_exitKinds.contains(id)) return;
  _acknowledge(QStringLiteral("restore"),
               HomeTexts::of(_controller.settings().lang).restoredToast(),
               QStringLiteral("success"));
  // No due time is passed, unlike restoreCompleted.
  _leave(id, kRemove, [this, id] { _controller._restoreReminder(id); });
}

void CardActions::clearTrash() {
  _controller._clearTrash();
  emit unselectRequested(0);
  _acknowledge(QStringLiteral("sweep"),
               HomeTexts::of(_controller.settings().lang).trashEmptiedToast(),
               QStringLiteral("danger"), true);
}

// Leaves the selection alone, unlike the presets and snooze.
void CardActions::rescheduleExact(qint64 id, qint64 dueAtMs) {
  _controller._rescheduleExact(id, dueAtMs);
  _acknowledge(QStringLiteral("calendarCheck"),
               HomeTexts::of(_controller.settings().lang).rescheduledToast(_dueText(dueAtMs)),
               QStringLiteral("accent"));
}

void CardActions::rename(qint64 id, const QString& text) {
  const QString trimmed = text.trimmed();
  const std::optional<Reminder> current = _controller.reminder(id);
  // The reminder is looked up again because it may no longer exist when the dialog returns its
  // text; then nothing is changed or announced.
  if (trimmed.isEmpty() || !current || current->text == trimmed) return;
  _controller._renameReminder(id, withEmDashes(trimmed));
  _acknowledge(QStringLiteral("rename"), HomeTexts::of(_controller.settings().lang).renamedToast(),
               QStringLiteral("accent"));
}

// The part shared by both deletions: they differ in icon, text and the controller call that is run
// at the end.
void CardActions::_delete(qint64 id, const QString& icon, const QString& text,
                          std::function<void()> action) {
  if (_exitKinds.contains(id)) return;
  _acknowledge(icon, text, QStringLiteral("danger"), true);
  _leave(id, kDelete, std::move(action));
}

// Marks the card as leaving, then runs the action once its exit is over. Callers that must ignore
// repeated clicks check _exitKinds first, since this method does not: a second call would start a
// second timer and run its action too.
void CardActions::_leave(qint64 id, const QString& kind, std::function<void()> action) {
  _exitKinds.insert(id, kind);
  emit unselectRequested(id);
  emit exitKindsChanged();
  // The wait is the exit's delay plus the collapse: 520 + 320 = 840 ms for "complete", 380 + 320 =
  // 700 ms for "delete" and 0 + 320 = 320 ms for "remove".
  _timers.after(std::chrono::milliseconds(Motion::exitDelay(kind)) + kCollapse,
                [this, id, action = std::move(action)] {
                  // The action runs while the id is still marked. Unmarking first would show the
                  // card as staying again just before the controller takes it away.
                  action();
                  _exitKinds.remove(id);
                  emit exitKindsChanged();
                });
}

void CardActions::_acknowledge(const QString& icon, const QString& text, const QString& tone,
                               bool destructive) {
  // Chooses the sound only; the toast's look comes from tone, so a destructive caller passes both
  // "danger" and true.
  destructive ? UiFeedback::deleted() : UiFeedback::acted();
  _toast.show(icon, text, tone);
}

QString CardActions::_dueText(qint64 dueAtMs) const {
  return formatDueText(dueAtMs, _controller.settings().lang, _clock.nowMs());
}

}  // namespace tickvale
