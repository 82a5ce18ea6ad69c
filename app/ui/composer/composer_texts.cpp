/*
 * Builds the composer's wording from the language fixed at construction. Nearly every method hands
 * its Russian, English and French variants to pick(), in that order, and then fills in a number or
 * a text where one is needed. presets() switches on the language itself because it returns lists.
 * Nothing is cached, so after a language change the caller takes a new object from of().
 */
#include "ui/composer/composer_texts.h"

namespace tickvale {

QString ComposerTexts::fieldHint(bool firstRun) const {
  // The long hint shows a whole line with both a time and a title, to teach the format by example;
  // afterwards the bare question is enough.
  if (firstRun) {
    return pick(QStringLiteral("Что и когда? — «завтра в 9 позвонить маме»"),
                QStringLiteral("What and when? — “tomorrow at 9 call mom”"),
                QStringLiteral("Quoi et quand ? — « demain à 9 heures appeler maman »"));
  }
  return pick(QStringLiteral("Что и когда?"), QStringLiteral("What and when?"),
              QStringLiteral("Quoi et quand ?"));
}

// Has the same three texts as fieldName(), but as separate strings: a new wording here leaves the
// name read by screen readers as it was.
QString ComposerTexts::draftHeader() const {
  return pick(QStringLiteral("Новое напоминание"), QStringLiteral("New reminder"),
              QStringLiteral("Nouveau rappel"));
}

QString ComposerTexts::collapse() const {
  return pick(QStringLiteral("Свернуть"), QStringLiteral("Collapse"), QStringLiteral("Réduire"));
}

QString ComposerTexts::openFullScreen() const {
  return pick(QStringLiteral("Развернуть на весь экран"), QStringLiteral("Open full screen"),
              QStringLiteral("Plein écran"));
}

// In French, no-break spaces keep the guillemets and the question mark on the line of the words
// they enclose or follow when the offer wraps.
QString ComposerTexts::didYouMean(const QString& line) const {
  // The line is inserted once and not scanned again, so a "%1" typed by the user appears as typed.
  return pick(QStringLiteral("Вы имели в виду «%1»?"), QStringLiteral("Did you mean «%1»?"),
              QStringLiteral("Vouliez-vous dire «\u00a0%1\u00a0»\u00a0?"))
      .arg(line);
}

QString ComposerTexts::otherReading(const QString& due) const {
  // The due text arrives already formatted in a language, so the caller has to format it in the
  // same one as this object.
  return pick(QStringLiteral("или %1"), QStringLiteral("or %1"), QStringLiteral("ou %1")).arg(due);
}

QString ComposerTexts::otherReadingKeys() const {
  // The keys are spelled out inside each translation, so a change of shortcut has to be made in
  // all three strings.
  return pick(QStringLiteral("Переключить: Alt+↑ или Alt+↓"),
              QStringLiteral("Switch with Alt+↑ or Alt+↓"),
              QStringLiteral("Basculer avec Alt+↑ ou Alt+↓"));
}

QString ComposerTexts::create() const {
  return pick(QStringLiteral("Создать"), QStringLiteral("Create"), QStringLiteral("Créer"));
}

QString ComposerTexts::createWithoutTime(int minutes) const {
  // Reuses the plain label, so both forms of the button start with the same word: 30 minutes gives
  // "Create · In 30 min".
  return create() + QStringLiteral(" · ") + createInMinutes(minutes);
}

QString ComposerTexts::createInMinutes(int minutes) const {
  // The abbreviated unit needs no plural forms: 1 gives "In 1 min" and 45 gives "In 45 min", and
  // the same holds in Russian and French.
  const QString m = QString::number(minutes);
  return pick(QStringLiteral("Через ") + m + QStringLiteral(" мин"),
              QStringLiteral("In ") + m + QStringLiteral(" min"),
              QStringLiteral("Dans ") + m + QStringLiteral(" min"));
}

QString ComposerTexts::presetsHeading() const {
  // The emoji stays outside pick() because it is the same in each language.
  return QStringLiteral("⚡ ") + pick(QStringLiteral("Быстрые варианты"),
                                     QStringLiteral("Quick presets"),
                                     QStringLiteral("Options rapides"));
}

QString ComposerTexts::titlePlaceholder() const {
  return pick(QStringLiteral("О чём напомнить?"), QStringLiteral("What to remind about?"),
              QStringLiteral("Que faut-il rappeler ?"));
}

QString ComposerTexts::noTimeLine(int minutes) const {
  const QString m = QString::number(minutes);
  // The number falls inside the sentence, so each language supplies a part before it and a part
  // after it. The minutes must be the setting that creation() uses, or the line promises a
  // different time.
  return QStringLiteral("⏱ ") +
         pick(QStringLiteral("Время не указано — нажми Enter/Создать для напоминания через ") + m +
                  QStringLiteral(" мин или выбери «Своё время»"),
              QStringLiteral("No time detected — press Enter/Create to remind in ") + m +
                  QStringLiteral(" min or pick Custom time"),
              QStringLiteral("Heure non détectée — Entrée/Créer pour un rappel dans ") + m +
                  QStringLiteral(" min ou Heure personnalisée"));
}

// The lists match position by position, so adding or moving a preset means editing all three. A
// preset is put into the typed line and parsed in the same language: each must be a phrase the
// parser understands, or it ends up as title text with no time.
QStringList ComposerTexts::presets() const {
  switch (_lang) {
    case AppLang::ru:
      return {QStringLiteral("через 15 минут"),  QStringLiteral("через 30 минут"),
              QStringLiteral("через 1 час"),     QStringLiteral("через 2 часа"),
              QStringLiteral("через 3 часа"),    QStringLiteral("сегодня вечером"),
              QStringLiteral("сегодня в 21:00"), QStringLiteral("завтра утром в 9"),
              QStringLiteral("завтра в 13:00"),  QStringLiteral("завтра вечером"),
              QStringLiteral("послезавтра"),     QStringLiteral("в понедельник в 10:00"),
              QStringLiteral("в пятницу"),       QStringLiteral("через неделю")};
    case AppLang::fr:
      return {QStringLiteral("dans 15 minutes"), QStringLiteral("dans 30 minutes"),
              QStringLiteral("dans 1 heure"),    QStringLiteral("dans 2 heures"),
              QStringLiteral("dans 3 heures"),   QStringLiteral("ce soir à 19h"),
              QStringLiteral("ce soir à 21h"),   QStringLiteral("demain à 9h"),
              QStringLiteral("demain à 13h"),    QStringLiteral("demain soir"),
              QStringLiteral("après-demain"),    QStringLiteral("lundi à 10h"),
              QStringLiteral("vendredi"),        QStringLiteral("dans une semaine")};
    // English leaves the switch for the return below, which also serves a value without a case, so
    // the function always returns a list.
    case AppLang::en:
      break;
  }
  return {QStringLiteral("in 15 minutes"),   QStringLiteral("in 30 minutes"),
          QStringLiteral("in 1 hour"),       QStringLiteral("in 2 hours"),
          QStringLiteral("in 3 hours"),      QStringLiteral("tonight at 7pm"),
          QStringLiteral("tonight at 9pm"),  QStringLiteral("tomorrow at 9am"),
          QStringLiteral("tomorrow at 1pm"), QStringLiteral("tomorrow evening"),
          QStringLiteral("in 2 days"),       QStringLiteral("on Monday at 10am"),
          QStringLiteral("on Friday"),       QStringLiteral("in a week")};
}

QString ComposerTexts::createdAnnouncement(const QString& title, const QString& due) const {
  // Both values go into a single arg() call, which fills the places in one pass. With chained
  // calls, a title containing "%2" would have the due time inserted into it.
  return pick(QStringLiteral("Напоминание создано: %1, %2"),
              QStringLiteral("Reminder created: %1, %2"), QStringLiteral("Rappel créé : %1, %2"))
      .arg(title, due);
}

QString ComposerTexts::fieldName() const {
  return pick(QStringLiteral("Новое напоминание"), QStringLiteral("New reminder"),
              QStringLiteral("Nouveau rappel"));
}

QString ComposerTexts::createdHeading() const {
  // The emoji belongs to this heading only; createdAnnouncement() has its own sentence, so a
  // change of wording has to be made in both.
  return pick(QStringLiteral("📝 Напоминание создано:"), QStringLiteral("📝 Reminder created:"),
              QStringLiteral("📝 Rappel créé :"));
}

}  // namespace tickvale
