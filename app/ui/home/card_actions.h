#pragma once

#include <QtQml/qqmlregistration.h>
#include <QHash>
#include <QObject>
#include <QString>

#include <chrono>
#include <functional>

#include "controller/tickvale_app_state.h"
#include "engine/clock.h"
#include "ui/home/pending_timers.h"
#include "ui/home/toast_feed.h"

namespace tickvale {

// What the buttons of a card do. Completing and removing first let the card play its exit and
// call the controller only when it has gone, so the card leaves smoothly before the lists
// reload; while a card is leaving, its further clicks are ignored. Every action acknowledges
// itself with a sound and a toast.
class CardActions : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("A card's actions are made by the home screen")

 public:
  CardActions(TickvaleAppState& controller, const Clock& clock, ToastFeed& toast,
              QObject* parent = nullptr);

  // Reminder id to "complete", "delete" or "remove" while its card plays that exit.
  const QHash<qint64, QString>& exitKinds() const { return _exitKinds; }

  Q_INVOKABLE void complete(qint64 id);
  Q_INVOKABLE void snooze(qint64 id, int minutes);
  // A preset chip ("evening", "tom9"); its label, lower-cased, names the new time in the toast.
  Q_INVOKABLE void reschedulePreset(qint64 id, const QString& key, const QString& label);
  Q_INVOKABLE void moveToNotes(qint64 id);
  Q_INVOKABLE void moveToTrash(qint64 id);
  Q_INVOKABLE void deletePermanently(qint64 id);
  // Due again 15 minutes after the click.
  Q_INVOKABLE void restoreCompleted(qint64 id);
  Q_INVOKABLE void restoreFromTrash(qint64 id);
  Q_INVOKABLE void clearTrash();
  // The reschedule dialog's result.
  void rescheduleExact(qint64 id, qint64 dueAtMs);
  // The rename dialog's result: trimmed, "--" made a dash; nothing for an empty or unchanged text.
  void rename(qint64 id, const QString& text);

 signals:
  void exitKindsChanged();
  // The selection is to be cleared: whatever it is when id is 0, else only when it is that card.
  void unselectRequested(qint64 id);

 private:
  void _delete(qint64 id, const QString& icon, const QString& text, std::function<void()> action);
  void _leave(qint64 id, const QString& kind, std::function<void()> action);
  void _acknowledge(const QString& icon, const QString& text, const QString& tone,
                    bool destructive = false);
  QString _dueText(qint64 dueAtMs) const;

  TickvaleAppState& _controller;
  const Clock& _clock;
  ToastFeed& _toast;
  QHash<qint64, QString> _exitKinds;
  PendingTimers _timers;
};

}  // namespace tickvale
