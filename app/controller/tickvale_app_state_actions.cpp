// The reminder actions of the controller: every change the user makes, from the window, the
// tray menu or a notification's buttons, ends here.
#include <QDateTime>
#include <QPointer>

#include "controller/host_publication.h"
#include "controller/tickvale_app_state.h"
#include "core/feedback/ui_feedback.h"
#include "core/i18n/app_strings.h"
#include "core/nlp/due_presets.h"
#include "engine/channel_words.h"
#include "engine/detached_task.h"

namespace tickvale {

// Reminder actions write to the store first, and where it reports whether a row changed, that
// answer decides if anything follows. A change then goes through _afterChange: withdraw the
// notification if an id was given, reload the state from the database, schedule an upload.
// Removing rows for good only reloads, and opening a reminder only rebuilds with a new reveal
// request. Changed settings are saved, applied and synced in one coroutine, while a merge from the
// server comes back through _handleRemoteMerged.
void TickvaleAppState::_afterChange(std::optional<qint64> dismissId) {
  if (dismissId) _dismiss(*dismissId);
  _reloadFromDb();
  _sync->schedulePush();
}

void TickvaleAppState::_dismiss(qint64 id) {
  runDetached(_macos->dismissNotification(id), QStringLiteral("Dismissing a notification"));
}

void TickvaleAppState::_createReminder(qint64 dueAt, const QString& text) {
  _store.createReminder(dueAt, text);
  _afterChange(std::nullopt);
}

void TickvaleAppState::_completeReminder(qint64 id) {
  // The store matches on the id alone, so false means that no such row exists. It also clears the
  // planned repeat.
  if (_store.setStatus(id, ReminderStatus::done)) _afterChange(id);
}

void TickvaleAppState::_snoozeMinutes(qint64 id, qint64 minutes) {
  // Zero or negative minutes count as 1, so the new due time is at least 60,000 ms ahead.
  const qint64 clamped = std::clamp<qint64>(minutes, 1, kMaxSnoozeMinutes);
  if (_store.snooze(id, _environment.clock.nowMs() + clamped * 60'000)) _afterChange(id);
}

TickvaleAppState::SnoozeAnswer TickvaleAppState::_snoozeUntilTyped(qint64 id, const QString& text) {
  const AppStrings strings = AppStrings::of(_settings.lang);
  const std::optional<Reminder> reminder = _store.getReminder(id);
  // A cancelled reminder still has its row in the trash, so finding the row is not enough.
  if (!reminder || reminder->status == ReminderStatus::cancelled) {
    return {strings.menuLabels().value(QStringLiteral("appTitle")), strings.snoozeReminderGone()};
  }
  const QString title = strings.reminderTitle(reminder->text, reminder->origin);
  // Read once, so the parser, the check against the past and the wording of the answer agree on
  // the moment.
  const QDateTime now = _environment.clock.nowLocal();
  const std::optional<QDateTime> due =
      parseWhen(text.trimmed(), _settings.defaultMorningHour, _settings.lang, now);
  // The parser reads times ahead of now only; a past one would be as good as none.
  if (!due || *due <= now) return {title, strings.snoozeFoundNoTime(text.trimmed())};
  if (_store.snooze(id, due->toMSecsSinceEpoch())) _afterChange(id);
  return {title, strings.snoozedUntil(dueText(due->toMSecsSinceEpoch(), strings, now))};
}

void TickvaleAppState::_reschedulePreset(qint64 id, const QString& presetKey) {
  const std::optional<QDateTime> due =
      presetDue(presetKey, _settings.defaultMorningHour, _settings.eveningHour,
                _environment.clock.nowLocal());
  if (due && _store.snooze(id, due->toMSecsSinceEpoch())) _afterChange(id);
}

void TickvaleAppState::_rescheduleExact(qint64 id, qint64 dueAt) {
  // A time equal to now is refused too: takeDue takes rows with due_at <= now and would fire it at
  // once.
  if (dueAt <= _environment.clock.nowMs() || !_store.getReminder(id)) return;
  if (_store.snooze(id, dueAt)) _afterChange(id);
}

void TickvaleAppState::_renameReminder(qint64 id, const QString& text) {
  // The due time does not move, so a notification already showing is left in place.
  if (_store.renameReminder(id, text)) _afterChange(std::nullopt);
}

void TickvaleAppState::_deleteReminder(qint64 id) {
  // The row stays in the trash as cancelled, which lets the change be uploaded and
  // _restoreReminder bring it back.
  if (_store.setStatus(id, ReminderStatus::cancelled)) _afterChange(id);
}

void TickvaleAppState::_moveToNotes(qint64 id) {
  if (_store.setStatus(id, ReminderStatus::note)) _afterChange(id);
}

void TickvaleAppState::_restoreReminder(qint64 id, std::optional<qint64> dueAt) {
  const std::optional<Reminder> reminder = _store.getReminder(id);
  if (!reminder) return;
  const qint64 now = _environment.clock.nowMs();
  // Without a given time, a due time still ahead is kept: at now = 1,000, due 1,500 stays, but due
  // 900 becomes 1,000 + kRestoreDelayMs. A given time passes unchanged, and the store refuses it
  // unless it is later than now.
  const qint64 target =
      dueAt.value_or(reminder->dueAt > now ? reminder->dueAt : now + kRestoreDelayMs);
  if (_store.restore(id, target, now)) _afterChange(std::nullopt);
}

void TickvaleAppState::_permanentlyDeleteReminder(qint64 id) {
  // No upload is scheduled, since a deleted row can no longer be listed as dirty.
  _store.deletePermanently(id);
  _reloadFromDb();
}

void TickvaleAppState::_clearTrash() {
  _store.clearTrash();
  _reloadFromDb();
}

void TickvaleAppState::_handleOpenReminder(qint64 id) {
  // The rising number makes a second request for the same reminder differ from the first.
  _revealRequest = RevealRequest{id, ++_revealSeq};
  _rebuild();
}

void TickvaleAppState::_handleNativeReminderAction(qint64 id, const QString& action) {
  if (action == QLatin1String(channel::kActionDone)) {
    _completeReminder(id);
  } else if (action == QLatin1String(channel::kActionSnooze10m)) {
    _snoozeMinutes(id, 10);
  } else if (action == QLatin1String(channel::kActionSnooze1h)) {
    _snoozeMinutes(id, 60);
  } else if (action == QLatin1String(channel::kActionEvening)) {
    _reschedulePreset(id, QStringLiteral("evening"));
  } else if (action == QLatin1String(channel::kActionTomorrow)) {
    _reschedulePreset(id, QStringLiteral("tom9"));
  } else if (action == QLatin1String(channel::kActionDelete)) {
    _deleteReminder(id);
  }
}

QCoro::Task<bool> TickvaleAppState::_updateSettings(AppSettings settings) {
  // Saved before the sync starts: a changed server or key resets the cursor and marks reminders
  // for upload, and the cycle must find that done.
  _store.saveSettings(settings);
  UiFeedback::setEnabled(settings.uiSoundsEnabled);
  _settings = std::move(settings);
  _rebuild();
  // QCoro tasks start when called, so the sync is begun here but awaited last, and publishing does
  // not wait for its result.
  QCoro::Task<bool> sync = _sync->syncNow();
  _publishToHost();
  co_return co_await std::move(sync);
}

QCoro::Task<bool> TickvaleAppState::_syncDraftAndSave(AppSettings settings) {
  co_return co_await _updateSettings(std::move(settings));
}

QCoro::Task<> TickvaleAppState::_openSettings(bool checkUpdatesOnOpen) {
  if (!_navigator) co_return;
  co_await _navigator(checkUpdatesOnOpen);
}

QCoro::Task<> TickvaleAppState::_handleMenuCheckUpdates() { co_await _openSettings(true); }

void TickvaleAppState::_handleSyncHeaderTap() {
  if (_settings.syncConfigured()) {
    runDetached(_sync->syncNow(), QStringLiteral("Sync cycle"));
  } else {
    runDetached(_openSettings(false), QStringLiteral("Opening the settings"));
  }
}

void TickvaleAppState::_handleRemoteMerged(const MergeRemoteResult& result) {
  // These are local row ids. No push follows, because merged rows are stored with dirty = 0.
  for (qint64 id : result.dismissIds) _dismiss(id);
  _reloadFromDb();
}

}  // namespace tickvale
