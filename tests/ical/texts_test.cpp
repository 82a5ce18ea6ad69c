/*
 * Pins the wording that AppStrings gives for iCalendar import and export in Russian, English and
 * French. One test covers refusals, which are chosen by error code; the other covers the summary,
 * a list of lines built from the store's ImportCounts and the reader's IcalImportResult. Exact
 * strings are compared, so any change of wording has to be made here too.
 */
#include <QSet>

#include <gtest/gtest.h>

#include "core/i18n/app_strings.h"

namespace tickvale {
namespace {

TEST(IcalTexts, RefusalsSayWhyAndThatNothingWasImported) {
  // A sample of pairs, not the full grid of languages and codes; the loop over kAppLangs below
  // covers the remaining pairs by checking that they differ.
  const struct {
    AppLang lang;
    IcalImportErrorCode code;
    const char* text;
  } cases[] = {
      {AppLang::ru, IcalImportErrorCode::notICalendar,
       "Файл не в формате iCalendar. Ничего не импортировано."},
      {AppLang::en, IcalImportErrorCode::notICalendar,
       "The file is not in iCalendar format. Nothing was imported."},
      {AppLang::fr, IcalImportErrorCode::notICalendar,
       "Le fichier n’est pas au format iCalendar. Rien n’a été importé."},
      {AppLang::ru, IcalImportErrorCode::damaged,
       "Файл iCalendar обрезан или повреждён. Ничего не импортировано."},
      {AppLang::en, IcalImportErrorCode::tooLarge,
       "The file is larger than 20 MiB. Nothing was imported."},
      {AppLang::fr, IcalImportErrorCode::missingSummary,
       "Le fichier contient une tâche ou un événement sans titre. Rien n’a été importé."},
      {AppLang::en, IcalImportErrorCode::cannotRead,
       "The file could not be read. Nothing was imported."},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(AppStrings::of(c.lang).icalImportError(c.code), QString::fromUtf8(c.text));
  }
  EXPECT_EQ(AppStrings::of(AppLang::fr).icalExportFailed(),
            QStringLiteral("Impossible d’enregistrer le fichier."));
  const IcalImportErrorCode codes[] = {
      IcalImportErrorCode::cannotRead, IcalImportErrorCode::tooLarge,
      IcalImportErrorCode::notICalendar, IcalImportErrorCode::damaged,
      IcalImportErrorCode::missingSummary};
  for (const AppLang lang : kAppLangs) {
    QSet<QString> distinct;
    for (const IcalImportErrorCode code : codes) {
      distinct.insert(AppStrings::of(lang).icalImportError(code));
    }
    // Equal texts collapse in the set, so two codes sharing one message in a language would leave
    // four entries instead of five.
    EXPECT_EQ(distinct.size(), std::size(codes)) << toString(lang).toStdString();
  }
}

TEST(IcalTexts, SummaryLinesTakeThePluralFormOfTheirCount) {
  // With the default result there are no repeats or skipped entries, so the lines come from the
  // counts alone.
  const auto summary = [](AppLang lang, ImportCounts counts, IcalImportResult result = {}) {
    return AppStrings::of(lang).icalImportSummary(result, counts);
  };
  EXPECT_EQ(summary(AppLang::ru, {.created = 1}), QStringList{"Импортировано 1 напоминание"});
  EXPECT_EQ(summary(AppLang::ru, {.created = 3}), QStringList{"Импортировано 3 напоминания"});
  // Russian picks the form by the last digits: 1 and 21 take the singular and 3 the form for a
  // few, but 11 takes the form for many despite ending in 1, as does 0.
  EXPECT_EQ(summary(AppLang::ru, {.created = 11}), QStringList{"Импортировано 11 напоминаний"});
  EXPECT_EQ(summary(AppLang::ru, {.created = 21}), QStringList{"Импортировано 21 напоминание"});
  EXPECT_EQ(summary(AppLang::ru, {}), QStringList{"Импортировано 0 напоминаний"});
  EXPECT_EQ(summary(AppLang::en, {.created = 1}), QStringList{"Imported 1 reminder"});
  EXPECT_EQ(summary(AppLang::en, {}), QStringList{"Imported 0 reminders"});
  // French uses the singular for zero, where English uses the plural.
  EXPECT_EQ(summary(AppLang::fr, {}), QStringList{"0 rappel importé"});
  EXPECT_EQ(summary(AppLang::fr, {.created = 2}), QStringList{"2 rappels importés"});

  IcalImportResult result;
  result.repeatsAsNextOccurrence = 2;
  result.skipped = {{IcalSkipReason::pastEvent, 5}, {IcalSkipReason::duplicate, 1}};
  // The zero for unchanged must produce no line, whereas the line for created reminders appears
  // even at zero.
  const ImportCounts counts{.created = 4, .updated = 22, .unchanged = 0};
  // Fixes the order of lines too: created, updated, repeats, then skipped entries. Each line takes
  // the form for its own number: 22 follows the rule for 2, and the Russian verb changes between 5
  // skipped events and 1 duplicate.
  EXPECT_EQ(summary(AppLang::ru, counts, result),
            (QStringList{"Импортировано 4 напоминания", "Обновлено 22 напоминания",
                         "2 повторяющиеся записи импортированы как ближайшие повторения",
                         "Пропущено 5 прошедших событий", "Пропущен 1 дубликат (тот же UID)"}));
  EXPECT_EQ(summary(AppLang::en, counts, result),
            (QStringList{"Imported 4 reminders", "Updated 22 reminders",
                         "2 repeats imported as their next occurrences", "Skipped 5 past events",
                         "Skipped 1 duplicate (same UID)"}));
  EXPECT_EQ(summary(AppLang::fr, counts, result),
            (QStringList{"4 rappels importés", "22 rappels mis à jour",
                         "2 répétitions importées comme leurs prochaines occurrences",
                         "5 événements passés ignorés", "1 doublon ignoré (même UID)"}));
  EXPECT_EQ(summary(AppLang::en, {.unchanged = 1}),
            (QStringList{"Imported 0 reminders", "1 reminder unchanged"}));
  IcalImportResult tooLong;
  tooLong.skipped = {{IcalSkipReason::repeatTooLong, 3}};
  // Takes the last line because the summary still opens with the line for zero imported reminders.
  EXPECT_EQ(summary(AppLang::ru, {}, tooLong).last(),
            QStringLiteral(
                "Пропущено 3 повторяющиеся записи: слишком много повторений до сегодняшнего дня"));
}

}  // namespace
}  // namespace tickvale
