/*
 * Holds the card dialogs' wording in three languages. Each method passes its Russian, English and
 * French variants to pick(), where pickText() chooses by the language given to of(). The order of
 * the three matters: all are plain strings, so swapped arguments would compile and show the wrong
 * language.
 */
#include "ui/dialogs/dialog_texts.h"

namespace tickvale {

QString DialogTexts::rescheduleTitle() const {
  // The emoji stands outside pick(), so it leads the title in each language.
  return QStringLiteral("🕰 ") + pick(QStringLiteral("Перенести напоминание"),
                                        QStringLiteral("Reschedule reminder"),
                                        QStringLiteral("Reprogrammer le rappel"));
}

QString DialogTexts::renameTitle() const {
  return pick(QStringLiteral("Новое название"), QStringLiteral("New title"),
              QStringLiteral("Nouveau titre"));
}

QString DialogTexts::cancel() const {
  return pick(QStringLiteral("Отмена"), QStringLiteral("Cancel"), QStringLiteral("Annuler"));
}

QString DialogTexts::save() const {
  return pick(QStringLiteral("Сохранить"), QStringLiteral("Save"), QStringLiteral("Enregistrer"));
}

QString DialogTexts::pickTime() const {
  return pick(QStringLiteral("Выбрать"), QStringLiteral("OK"), QStringLiteral("Valider"));
}

QString DialogTexts::previousMonth() const {
  return pick(QStringLiteral("Предыдущий месяц"), QStringLiteral("Previous month"),
              QStringLiteral("Mois précédent"));
}

QString DialogTexts::nextMonth() const {
  return pick(QStringLiteral("Следующий месяц"), QStringLiteral("Next month"),
              QStringLiteral("Mois suivant"));
}

}  // namespace tickvale
