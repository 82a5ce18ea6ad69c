#pragma once

#include <QString>
#include <QStringList>

#include "core/i18n/app_lang.h"
#include "core/models/settings_enums.h"
#include "ui/home/card_button.h"

namespace tickvale {

// The home screen's own texts, in the interface language. Cheap and immutable, like AppStrings.
class HomeTexts {
 public:
  static HomeTexts of(AppLang lang) { return HomeTexts(lang); }

  // Group words as written; headings upper-case them. Today and Tomorrow are AppStrings'.
  QString overdueGroup() const;
  QString laterGroup() const;
  QString notesGroup() const;

  QString emptyActive() const;
  QString emptyCompleted() const;
  QString emptyTrash() const;
  QString clearTrash() const;
  // The three prompts offered by the empty active section, quotes included.
  QStringList samplePrompts() const;

  // The overdue group word with a capital and " ·", before an overdue card's due text.
  QString overdueMark() const;
  QString repeatCount(qint64 count) const;
  // What a screen reader adds to a card's sentence for its state.
  QString doneState() const;
  QString inTrashState() const;
  // The completion circle's name: it completes an open card and brings back a completed or
  // trashed one.
  QString markDone() const;
  // A heading read with its card count: "Today, 3".
  QString spokenHeading(const QString& group, int count) const;

  // The action buttons of a card, by action name: "done", "plus15", "plus1h", "evening",
  // "tom9", "customTime", "toNotes", "rename", "delete", "restore", "deleteFromDevice".
  QString actionLabel(CardButton::Action action) const;

  // Toasts of the card actions.
  QString doneToast() const;
  QString rescheduledToast(const QString& when) const;
  QString movedToNotesToast() const;
  QString renamedToast() const;
  QString restoredToast() const;
  QString movedToTrashToast() const;
  QString deletedPermanentlyToast() const;
  QString trashEmptiedToast() const;

  QString styleMenuToolTip() const;
  QString brightnessMenuToolTip() const;
  // The menus' entries: the emoji and the label after it, by value name.
  QString styleEmoji(AppVisualStyle style) const;
  QString styleLabel(AppVisualStyle style) const;
  QString brightnessEmoji(AppBrightnessMode mode) const;
  QString brightnessLabel(AppBrightnessMode mode) const;

  QString searchHint() const;
  QString close() const;
  QString clear() const;
  QString search() const;

  QString activeTab(qsizetype count) const;
  QString completedTab(qsizetype count) const;

  QString statusOverdue(qsizetype count) const;
  QString statusToday(qsizetype count) const;
  QString statusLater(qsizetype count) const;
  QString statusNotes(qsizetype count) const;
  QString statusNext(const QString& when) const;
  QString allClear() const;

 private:
  explicit HomeTexts(AppLang lang) : _lang(lang) {}

  QString pick(const QString& ru, const QString& en, const QString& fr) const {
    return pickText(_lang, ru, en, fr);
  }

  AppLang _lang;
};

}  // namespace tickvale
