/*
 * Supplies the home screen's wording in Russian, English and French, from group names and card
 * buttons to toasts and the status line. Most methods hand their variants to pick in exactly that
 * order, so swapped arguments would show the wrong language. Methods that switch over an enum let
 * one value break out to the final return, which also catches a value without a case. Texts are
 * built anew on each call, and times passed in as strings are joined on unchanged.
 */
#include "ui/home/home_texts.h"

namespace tickvale {
namespace {

// заметка / заметки / заметок by the Russian plural rule.
QString russianNotes(qsizetype count) {
  // Both remainders are needed because 11 to 14 break the pattern of their last digit: 21 has last
  // digit 1 and takes the singular, while 11 and 111 do not.
  const qsizetype lastDigit = count % 10;
  const qsizetype lastTwo = count % 100;
  if (lastDigit == 1 && lastTwo != 11) return QStringLiteral("заметка");
  // The form for 2 to 4, as in 3 or 22; 12, 13, 14 and 112 are held back by the last two digits.
  if (lastDigit >= 2 && lastDigit <= 4 && (lastTwo < 12 || lastTwo > 14)) {
    return QStringLiteral("заметки");
  }
  // What is left is 0, 5 to 9, and 11 to 14 with the numbers ending in them, so 0, 12 and 25 all
  // end here.
  return QStringLiteral("заметок");
}

// "Completed" with 3 gives "Completed (3)"; zero is written out too, as "(0)".
QString withCount(const QString& label, qsizetype count) {
  return label + QStringLiteral(" (") + QString::number(count) + u')';
}

}  // namespace

// Written in lower case, unlike the other group words. The list heading puts it in capitals and
// overdueMark raises its first letter, so a change of wording here shows in both places.
QString HomeTexts::overdueGroup() const {
  return pick(QStringLiteral("просрочено"), QStringLiteral("overdue"), QStringLiteral("en retard"));
}

QString HomeTexts::laterGroup() const {
  return pick(QStringLiteral("Позже"), QStringLiteral("Later"), QStringLiteral("Plus tard"));
}

QString HomeTexts::notesGroup() const {
  return pick(QStringLiteral("Заметки"), QStringLiteral("Notes"), QStringLiteral("Notes"));
}

QString HomeTexts::emptyActive() const {
  return pick(QStringLiteral("Пока пусто. Напишите что-нибудь вроде «через час обед» "
                             "🙂"),
              QStringLiteral("Nothing yet. Try “in an hour lunch” 🙂"),
              QStringLiteral("Aucun rappel. Essayez « dans une heure déjeuner » 🙂"));
}

QString HomeTexts::emptyCompleted() const {
  return pick(QStringLiteral("Завершённых напоминаний пока нет."),
              QStringLiteral("No completed reminders yet."),
              QStringLiteral("Aucun rappel terminé pour le moment."));
}

QString HomeTexts::emptyTrash() const {
  return pick(QStringLiteral("Корзина пуста"), QStringLiteral("Trash is empty"),
              QStringLiteral("La corbeille est vide"));
}

// The words for "on this device" limit what the button promises; the DeleteFromDevice label limits
// itself in the same way, so the two should change together.
QString HomeTexts::clearTrash() const {
  return pick(QStringLiteral("Очистить корзину на устройстве"),
              QStringLiteral("Empty Trash on this device"),
              QStringLiteral("Vider la corbeille sur cet appareil"));
}

// Chooses between whole lists, so it switches on the language itself instead of calling pick for
// each phrase. Each language keeps three phrases in its own style of quotation marks.
QStringList HomeTexts::samplePrompts() const {
  switch (_lang) {
    case AppLang::en:
      return {QStringLiteral("“call mom tomorrow at 9”"),
              QStringLiteral("“check email in 30 minutes”"),
              QStringLiteral("“report on Friday evening”")};
    case AppLang::fr:
      return {QStringLiteral("« appeler maman demain à 9 h »"),
              QStringLiteral("« vérifier les mails dans 30 minutes »"),
              QStringLiteral("« rapport vendredi soir »")};
    case AppLang::ru:
      // Russian has no return of its own: it shares the one below, which is also the fallback.
      break;
  }
  return {QStringLiteral("«завтра в 9 позвонить маме»"),
          QStringLiteral("«через 30 минут проверить почту»"),
          QStringLiteral("«в пятницу вечером отчёт»")};
}

// Only the first letter is raised, so "en retard" becomes "En retard ·" and not a title with two
// capitals. An empty word would leave just the dot, since left and mid accept a short string.
QString HomeTexts::overdueMark() const {
  const QString word = overdueGroup();
  return word.left(1).toUpper() + word.mid(1) + QStringLiteral(" ·");
}

// The number follows a colon, so no language needs a plural form: "Repeats: 1" and "Repeats: 5"
// both read correctly. Each label brings its own trailing space.
QString HomeTexts::repeatCount(qint64 count) const {
  return pick(QStringLiteral("Повторы: "), QStringLiteral("Repeats: "),
              QStringLiteral("Répétitions : ")) +
         QString::number(count);
}

// Kept apart from the Done button and doneToast, because Russian uses a different word for the
// state than for the other two; one cannot be derived from another by changing case or
// punctuation.
QString HomeTexts::doneState() const {
  return pick(QStringLiteral("выполнено"), QStringLiteral("done"), QStringLiteral("terminé"));
}

QString HomeTexts::inTrashState() const {
  return pick(QStringLiteral("в корзине"), QStringLiteral("in the trash"),
              QStringLiteral("dans la corbeille"));
}

QString HomeTexts::markDone() const {
  return pick(QStringLiteral("Отметить выполненным"), QStringLiteral("Mark done"),
              QStringLiteral("Marquer comme terminé"));
}

// The group must arrive already translated, as only the number is added: "Today" and 3 give
// "Today, 3". The result is therefore the same in every language.
QString HomeTexts::spokenHeading(const QString& group, int count) const {
  return group + QStringLiteral(", ") + QString::number(count);
}

// Labels are chosen by action alone, whatever list the card is in. Delete and DeleteFromDevice are
// separate actions with separate wording, so the caller has to pass the right one.
QString HomeTexts::actionLabel(CardButton::Action action) const {
  using Action = CardButton::Action;
  switch (action) {
    case Action::Done:
      return pick(QStringLiteral("Готово"), QStringLiteral("Done"), QStringLiteral("Terminé"));
    case Action::Plus15Minutes:
      return pick(QStringLiteral("+15 мин"), QStringLiteral("+15 min"), QStringLiteral("+15 min"));
    case Action::Plus1Hour:
      return pick(QStringLiteral("+1 час"), QStringLiteral("+1 hour"), QStringLiteral("+1 heure"));
    case Action::ThisEvening:
      return pick(QStringLiteral("На вечер"), QStringLiteral("This evening"),
                  QStringLiteral("Ce soir"));
    case Action::TomorrowMorning:
      return pick(QStringLiteral("Завтра утром"), QStringLiteral("Tomorrow morning"),
                  QStringLiteral("Demain matin"));
    case Action::CustomTime:
      return pick(QStringLiteral("Своё время"), QStringLiteral("Custom time"),
                  QStringLiteral("Heure personnalisée"));
    case Action::ToNotes:
      return pick(QStringLiteral("В заметки"), QStringLiteral("To notes"),
                  QStringLiteral("En note"));
    case Action::Rename:
      return pick(QStringLiteral("Переименовать"), QStringLiteral("Rename"),
                  QStringLiteral("Renommer"));
    case Action::Delete:
      return pick(QStringLiteral("Удалить"), QStringLiteral("Delete"), QStringLiteral("Supprimer"));
    case Action::Restore:
      return pick(QStringLiteral("Восстановить"), QStringLiteral("Restore"),
                  QStringLiteral("Restaurer"));
    case Action::DeleteFromDevice:
      break;
  }
  // An action added to the enum without a case above would also be labelled "Delete from this
  // device", so give each new action its own case.
  return pick(QStringLiteral("Удалить с устройства"), QStringLiteral("Delete from this device"),
              QStringLiteral("Supprimer de cet appareil"));
}

QString HomeTexts::doneToast() const {
  return pick(QStringLiteral("Готово!"), QStringLiteral("Done!"), QStringLiteral("Terminé !"));
}

// The time is appended as it comes, so it must already be in the interface language and fit after
// the lead-in: "Friday 09:00" gives "Moved to Friday 09:00".
QString HomeTexts::rescheduledToast(const QString& when) const {
  return pick(QStringLiteral("Перенесено: "), QStringLiteral("Moved to "),
              QStringLiteral("Reporté : ")) +
         when;
}

QString HomeTexts::movedToNotesToast() const {
  return pick(QStringLiteral("Перемещено в заметки"), QStringLiteral("Moved to notes"),
              QStringLiteral("Déplacé dans les notes"));
}

QString HomeTexts::renamedToast() const {
  return pick(QStringLiteral("Переименовано"), QStringLiteral("Renamed"),
              QStringLiteral("Renommé"));
}

QString HomeTexts::restoredToast() const {
  return pick(QStringLiteral("Восстановлено"), QStringLiteral("Restored"),
              QStringLiteral("Restauré"));
}

// Names a move that can still be undone by restoring; deletedPermanentlyToast is the wording for a
// deletion that cannot, and the two must not be swapped.
QString HomeTexts::movedToTrashToast() const {
  return pick(QStringLiteral("Перемещено в корзину"), QStringLiteral("Moved to trash"),
              QStringLiteral("Déplacé dans la corbeille"));
}

QString HomeTexts::deletedPermanentlyToast() const {
  return pick(QStringLiteral("Удалено навсегда"), QStringLiteral("Deleted permanently"),
              QStringLiteral("Supprimé définitivement"));
}

QString HomeTexts::trashEmptiedToast() const {
  return pick(QStringLiteral("Корзина очищена"), QStringLiteral("Trash emptied"),
              QStringLiteral("Corbeille vidée"));
}

QString HomeTexts::styleMenuToolTip() const {
  return pick(QStringLiteral("Тема оформления и шрифт"), QStringLiteral("Visual theme & font"),
              QStringLiteral("Thème visuel et police"));
}

QString HomeTexts::brightnessMenuToolTip() const {
  return pick(QStringLiteral("Режим яркости"), QStringLiteral("Color mode"),
              QStringLiteral("Mode d’affichage"));
}

// Takes no account of the language. The classic style is the fallback here and in styleLabel, so a
// value without a case still gets an emoji and a label that match.
QString HomeTexts::styleEmoji(AppVisualStyle style) const {
  switch (style) {
    case AppVisualStyle::editorial:
      return QStringLiteral("📖");
    case AppVisualStyle::cyberMono:
      return QStringLiteral("⌨️");
    case AppVisualStyle::classic:
      break;
  }
  return QStringLiteral("✨");
}

// The font names are plain text, so changing the font of a style means changing its label here as
// well, in all three languages.
QString HomeTexts::styleLabel(AppVisualStyle style) const {
  switch (style) {
    case AppVisualStyle::editorial:
      return pick(QStringLiteral("Редакция (Georgia)"), QStringLiteral("Editorial (Georgia)"),
                  QStringLiteral("Éditorial (Georgia)"));
    case AppVisualStyle::cyberMono:
      return pick(QStringLiteral("Терминал (Menlo)"), QStringLiteral("Terminal (Menlo)"),
                  QStringLiteral("Terminal (Menlo)"));
    case AppVisualStyle::classic:
      break;
  }
  return pick(QStringLiteral("Классика (SF)"), QStringLiteral("Classic (SF)"),
              QStringLiteral("Classique (SF)"));
}

// The system mode is the fallback here and in brightnessLabel, which keeps the pair matched for a
// value without a case: the screen emoji goes with "Auto".
QString HomeTexts::brightnessEmoji(AppBrightnessMode mode) const {
  switch (mode) {
    case AppBrightnessMode::light:
      return QStringLiteral("☀️");
    case AppBrightnessMode::dark:
      return QStringLiteral("🌙");
    case AppBrightnessMode::system:
      break;
  }
  return QStringLiteral("🖥");
}

QString HomeTexts::brightnessLabel(AppBrightnessMode mode) const {
  switch (mode) {
    case AppBrightnessMode::light:
      return pick(QStringLiteral("Светлая"), QStringLiteral("Light"), QStringLiteral("Clair"));
    case AppBrightnessMode::dark:
      return pick(QStringLiteral("Тёмная"), QStringLiteral("Dark"), QStringLiteral("Sombre"));
    case AppBrightnessMode::system:
      break;
  }
  return pick(QStringLiteral("Авто"), QStringLiteral("Auto"), QStringLiteral("Auto"));
}

QString HomeTexts::searchHint() const {
  return pick(QStringLiteral("Поиск напоминаний…"), QStringLiteral("Search reminders…"),
              QStringLiteral("Rechercher…"));
}

QString HomeTexts::close() const {
  return pick(QStringLiteral("Закрыть"), QStringLiteral("Close"), QStringLiteral("Fermer"));
}

QString HomeTexts::search() const {
  return pick(QStringLiteral("Поиск"), QStringLiteral("Search"), QStringLiteral("Rechercher"));
}

QString HomeTexts::clear() const {
  return pick(QStringLiteral("Очистить"), QStringLiteral("Clear"), QStringLiteral("Effacer"));
}

// The label is a fixed plural that does not agree with the count, so a single reminder reads
// "Active (1)" in English and "Actifs (1)" in French.
QString HomeTexts::activeTab(qsizetype count) const {
  return withCount(
      pick(QStringLiteral("Активные"), QStringLiteral("Active"), QStringLiteral("Actifs")), count);
}

QString HomeTexts::completedTab(qsizetype count) const {
  return withCount(
      pick(QStringLiteral("Завершённые"), QStringLiteral("Completed"), QStringLiteral("Terminés")),
      count);
}

// The space sits inside each variant, here and in the today and later texts; a translation without
// it would run into the number, as in "3overdue". The words do not change with the count.
QString HomeTexts::statusOverdue(qsizetype count) const {
  return QString::number(count) + pick(QStringLiteral(" просрочено"), QStringLiteral(" overdue"),
                                       QStringLiteral(" en retard"));
}

QString HomeTexts::statusToday(qsizetype count) const {
  return QString::number(count) +
         pick(QStringLiteral(" сегодня"), QStringLiteral(" today"), QStringLiteral(" aujourd’hui"));
}

QString HomeTexts::statusLater(qsizetype count) const {
  return QString::number(count) +
         pick(QStringLiteral(" позже"), QStringLiteral(" later"), QStringLiteral(" plus tard"));
}

// Unlike the other status texts, the noun follows the count: 21 gives "21 notes" in English but
// the singular in Russian, because the two languages apply different rules.
QString HomeTexts::statusNotes(qsizetype count) const {
  const QString english = count == 1 ? QStringLiteral("note") : QStringLiteral("notes");
  // The English word is passed twice because French spells both forms the same way.
  return QString::number(count) + u' ' + pick(russianNotes(count), english, english);
}

// The lead-in ends in a space and the time follows unchanged, so it must come already translated:
// "14:30" gives "next 14:30".
QString HomeTexts::statusNext(const QString& when) const {
  return pick(QStringLiteral("далее "), QStringLiteral("next "), QStringLiteral("ensuite ")) + when;
}

QString HomeTexts::allClear() const {
  return pick(QStringLiteral("Всё сделано"), QStringLiteral("All clear"),
              QStringLiteral("Tout est fait"));
}

}  // namespace tickvale
