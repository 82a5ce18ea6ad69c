/*
 * Runs the rename dialog from one field: openFor() stores a reminder's id there, which makes
 * shown() true, and cancel(), also reached through save(), sets it back to 0.
 */
#include "ui/dialogs/rename_dialog_state.h"

#include "ui/dialogs/dialog_texts.h"

namespace tickvale {

RenameDialogState::RenameDialogState(const TickvaleAppState& controller, CardActions& actions,
                                     QObject* parent)
    : QObject(parent), _controller(controller), _actions(actions) {}

QString RenameDialogState::title() const {
  return DialogTexts::of(_controller.settings().lang).renameTitle();
}

QString RenameDialogState::cancelLabel() const {
  return DialogTexts::of(_controller.settings().lang).cancel();
}

QString RenameDialogState::saveLabel() const {
  return DialogTexts::of(_controller.settings().lang).save();
}

void RenameDialogState::openFor(qint64 reminderId) {
  const std::optional<Reminder> reminder = _controller.reminder(reminderId);
  // An unknown id leaves the dialog as it was, open or closed.
  if (!reminder) return;
  _reminderId = reminderId;
  _initialText = reminder->text;
  emit shownChanged();
}

void RenameDialogState::save(const QString& text) {
  if (!shown()) return;
  // cancel() zeroes _reminderId, so the id is copied first.
  const qint64 id = _reminderId;
  cancel();
  _actions.rename(id, text);
}

void RenameDialogState::cancel() {
  if (!shown()) return;
  _reminderId = 0;
  emit shownChanged();
}

}  // namespace tickvale
