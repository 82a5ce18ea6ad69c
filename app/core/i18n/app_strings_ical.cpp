// AppStrings: the texts of iCalendar import and export.
#include "core/i18n/app_strings.h"

#include "core/i18n/language_choice.h"

namespace tickvale {
namespace {

// A text with a count in it ("%1"), in each plural form of each language: Russian one / few /
// many, English one / other, French one (also for 0) / other.
struct CountedText {
  // The tables below fill these fields by position. All seven have the same type, so the compiler
  // accepts two swapped texts without a word; a field added or moved here must be matched in each
  // table.
  const char* ruOne;
  const char* ruFew;
  const char* ruMany;
  const char* enOne;
  const char* enOther;
  const char* frOne;
  const char* frOther;
};

// Picks the plural form by the grammar of the language. For a count of 0 English gives enOther
// ("Imported 0 reminders") while French gives frOne ("0 rappel importé").
const char* formFor(AppLang lang, qint64 count, const CountedText& text) {
  switch (lang) {
    case AppLang::en:
      return count == 1 ? text.enOne : text.enOther;
    case AppLang::fr:
      return count == 0 || count == 1 ? text.frOne : text.frOther;
    // Russian leaves this switch instead of returning, because its three forms need the second
    // switch below. Neither switch has a default label, so a compiler that checks enum switches
    // can point here when a value is added.
    case AppLang::ru:
      break;
  }
  // The last digit alone does not decide in Russian: 1 and 21 take the first form and 22 the
  // second, but 11 and 12 take the third. That sorting is left to russianPlural.
  switch (russianPlural(count)) {
    case RussianPlural::one:
      return text.ruOne;
    case RussianPlural::few:
      return text.ruFew;
    case RussianPlural::many:
      break;
  }
  // RussianPlural::many arrives here by its break, which also gives the function a return after
  // the switch.
  return text.ruMany;
}

// The tables hold plain UTF-8 bytes, hence fromUtf8 before the number goes in. A count of 3 with
// kCreated in English picks "Imported %1 reminders" and gives "Imported 3 reminders". The marker
// is %1 and not %L1, so 12000 appears as "12000", without the locale's group separators.
QString counted(AppLang lang, qint64 count, const CountedText& text) {
  return QString::fromUtf8(formFor(lang, count, text)).arg(count);
}

// Read the texts row by row, not column by column: three Russian, two English, two French.
constexpr CountedText kCreated{"Импортировано %1 напоминание", "Импортировано %1 напоминания",
                               "Импортировано %1 напоминаний", "Imported %1 reminder",
                               "Imported %1 reminders",        "%1 rappel importé",
                               "%1 rappels importés"};
constexpr CountedText kUpdated{"Обновлено %1 напоминание", "Обновлено %1 напоминания",
                               "Обновлено %1 напоминаний", "Updated %1 reminder",
                               "Updated %1 reminders",     "%1 rappel mis à jour",
                               "%1 rappels mis à jour"};
// The Russian text puts the count after a colon, so only the noun has to agree with it.
constexpr CountedText kUnchanged{"Без изменений: %1 напоминание", "Без изменений: %1 напоминания",
                                 "Без изменений: %1 напоминаний", "%1 reminder unchanged",
                                 "%1 reminders unchanged",        "%1 rappel inchangé",
                                 "%1 rappels inchangés"};
// Each form is a whole sentence, since more than the noun changes with the count: the participle
// and the words for "next occurrence" change as well.
constexpr CountedText kRepeats{"%1 повторяющаяся запись импортирована как ближайшее повторение",
                               "%1 повторяющиеся записи импортированы как ближайшие повторения",
                               "%1 повторяющихся записей импортировано как ближайшие повторения",
                               "%1 repeat imported as its next occurrence",
                               "%1 repeats imported as their next occurrences",
                               "%1 répétition importée comme sa prochaine occurrence",
                               "%1 répétitions importées comme leurs prochaines occurrences"};

// Returns a reference, so the tables are static: as ordinary locals they would be gone by the time
// counted reads them.
const CountedText& skippedText(IcalSkipReason reason) {
  static constexpr CountedText kPastEvents{
      "Пропущено %1 прошедшее событие", "Пропущено %1 прошедших события",
      "Пропущено %1 прошедших событий", "Skipped %1 past event",
      "Skipped %1 past events",         "%1 événement passé ignoré",
      "%1 événements passés ignorés"};
  static constexpr CountedText kChangedOccurrences{
      "Пропущено %1 изменённое повторение",        "Пропущено %1 изменённых повторения",
      "Пропущено %1 изменённых повторений",        "Skipped %1 changed occurrence of a repeat",
      "Skipped %1 changed occurrences of repeats", "%1 occurrence modifiée ignorée",
      "%1 occurrences modifiées ignorées"};
  // The Russian noun here is feminine, so the verb differs too: "Пропущена" for one, "Пропущено"
  // for the other forms.
  static constexpr CountedText kRepeatsTooLong{
      "Пропущена %1 повторяющаяся запись: слишком много повторений до сегодняшнего дня",
      "Пропущено %1 повторяющиеся записи: слишком много повторений до сегодняшнего дня",
      "Пропущено %1 повторяющихся записей: слишком много повторений до сегодняшнего дня",
      "Skipped %1 repeating item with too many occurrences before today",
      "Skipped %1 repeating items with too many occurrences before today",
      "%1 élément répétitif ignoré : trop d’occurrences avant aujourd’hui",
      "%1 éléments répétitifs ignorés : trop d’occurrences avant aujourd’hui"};
  static constexpr CountedText kDuplicates{
      "Пропущен %1 дубликат (тот же UID)",    "Пропущено %1 дубликата (тот же UID)",
      "Пропущено %1 дубликатов (тот же UID)", "Skipped %1 duplicate (same UID)",
      "Skipped %1 duplicates (same UID)",     "%1 doublon ignoré (même UID)",
      "%1 doublons ignorés (même UID)"};
  static constexpr CountedText kOtherKinds{"Пропущена %1 запись, не задача и не событие",
                                           "Пропущено %1 записи, не задачи и не события",
                                           "Пропущено %1 записей, не задач и не событий",
                                           "Skipped %1 item that is neither a task nor an event",
                                           "Skipped %1 items that are neither tasks nor events",
                                           "%1 élément ignoré, ni tâche ni événement",
                                           "%1 éléments ignorés, ni tâches ni événements"};
  // A new IcalSkipReason needs a table and a case here; without them it would be reported with the
  // text of kOtherKinds.
  switch (reason) {
    case IcalSkipReason::pastEvent:
      return kPastEvents;
    case IcalSkipReason::changedOccurrence:
      return kChangedOccurrences;
    case IcalSkipReason::repeatTooLong:
      return kRepeatsTooLong;
    case IcalSkipReason::duplicate:
      return kDuplicates;
    case IcalSkipReason::otherKind:
      break;
  }
  return kOtherKinds;
}

}  // namespace

// Joins a sentence for the cause with a closing sentence common to all codes. In English tooLarge
// gives "The file is larger than 20 MiB. Nothing was imported."
QString AppStrings::icalImportError(IcalImportErrorCode code) const {
  QString reason;
  switch (code) {
    case IcalImportErrorCode::cannotRead:
      reason = pick(QStringLiteral("Не удалось прочитать файл."),
                    QStringLiteral("The file could not be read."),
                    QStringLiteral("Impossible de lire le fichier."));
      break;
    case IcalImportErrorCode::tooLarge:
      // The 20 repeats IcalImporter::kMaxBytes (20 * 1024 * 1024) by hand, so a new limit means
      // changing all three texts.
      reason = pick(QStringLiteral("Файл больше 20 МиБ."),
                    QStringLiteral("The file is larger than 20 MiB."),
                    QStringLiteral("Le fichier dépasse 20 Mio."));
      break;
    // Besides text without a calendar, this code stands for text with a NUL byte and for a
    // calendar that has other components beside it at the top level.
    case IcalImportErrorCode::notICalendar:
      reason = pick(QStringLiteral("Файл не в формате iCalendar."),
                    QStringLiteral("The file is not in iCalendar format."),
                    QStringLiteral("Le fichier n’est pas au format iCalendar."));
      break;
    case IcalImportErrorCode::damaged:
      reason = pick(QStringLiteral("Файл iCalendar обрезан или повреждён."),
                    QStringLiteral("The iCalendar file is truncated or damaged."),
                    QStringLiteral("Le fichier iCalendar est tronqué ou endommagé."));
      break;
    // One untitled item is enough to refuse the whole file, so the text speaks of the file and not
    // of a skipped item.
    case IcalImportErrorCode::missingSummary:
      reason = pick(QStringLiteral("В файле есть задача или событие без названия."),
                    QStringLiteral("The file has a task or event without a title."),
                    QStringLiteral("Le fichier contient une tâche ou un événement sans titre."));
      break;
  }
  // This holds for each code because readIcalFile and IcalImporter::read throw before anything is
  // stored.
  return reason + u' ' +
         pick(QStringLiteral("Ничего не импортировано."), QStringLiteral("Nothing was imported."),
              QStringLiteral("Rien n’a été importé."));
}

// The created line is there even for 0, so the list is never empty; the other lines appear only
// for counts other than 0. With 0 created, 2 updated and 1 duplicate the English lines are
// "Imported 0 reminders", "Updated 2 reminders" and "Skipped 1 duplicate (same UID)".
QStringList AppStrings::icalImportSummary(const IcalImportResult& result,
                                          const ImportCounts& counts) const {
  QStringList lines{counted(_lang, counts.created, kCreated)};
  const auto addIfAny = [&](qint64 count, const CountedText& text) {
    if (count != 0) lines.append(counted(_lang, count, text));
  };
  addIfAny(counts.updated, kUpdated);
  addIfAny(counts.unchanged, kUnchanged);
  // These items are also in result.reminders, so this line describes some of the reminders again
  // and must not be added to the counts above.
  addIfAny(result.repeatsAsNextOccurrence, kRepeats);
  // std::map iterates in key order, so the lines follow the declaration order of IcalSkipReason,
  // past events first and other kinds last, whatever the order in the file.
  for (const auto& [reason, count] : result.skipped) addIfAny(count, skippedText(reason));
  return lines;
}

// Has no special case for an empty export: 0 gives "Exported 0 reminders" in English.
QString AppStrings::icalExported(qint64 count) const {
  static constexpr CountedText kExported{"Экспортировано %1 напоминание",
                                         "Экспортировано %1 напоминания",
                                         "Экспортировано %1 напоминаний",
                                         "Exported %1 reminder",
                                         "Exported %1 reminders",
                                         "%1 rappel exporté",
                                         "%1 rappels exportés"};
  return counted(_lang, count, kExported);
}

// The options and "done,trash" are typed as they stand, so only the label and the file placeholder
// are translated. The second line is indented by the width of the label, which differs by
// language: 7 spaces for "usage: ", 14 for "utilisation : ". A changed label needs a changed
// indent.
QString AppStrings::commandUsage() const {
  return pick(QStringLiteral("использование: tickvale --export ФАЙЛ.ics [--include done,trash]\n"
                             "               tickvale --import ФАЙЛ.ics"),
              QStringLiteral("usage: tickvale --export FILE.ics [--include done,trash]\n"
                             "       tickvale --import FILE.ics"),
              QStringLiteral("utilisation : tickvale --export FICHIER.ics [--include done,trash]\n"
                             "              tickvale --import FICHIER.ics"));
}

QString AppStrings::icalExportFailed() const {
  return pick(QStringLiteral("Не удалось сохранить файл."),
              QStringLiteral("The file could not be saved."),
              QStringLiteral("Impossible d’enregistrer le fichier."));
}

}  // namespace tickvale
