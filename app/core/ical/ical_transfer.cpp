/*
 * Moves reminders between the store and iCalendar files: an export gathers the chosen lists into
 * one vector and writes them together, and an import reads a file and hands the reminders to the
 * store.
 */
#include "core/ical/ical_transfer.h"

#include "core/database/reminder_database.h"
#include "core/ical/ical_exporter.h"
#include "core/ical/ical_file.h"
#include "core/ical/ical_importer.h"

namespace tickvale {

qint64 IcalTransfer::exportTo(const QString& path, IcalExportChoice choice) {
  std::vector<Reminder> reminders = _store.listActive().items();
  const auto add = [&reminders](const ReminderList& list) {
    reminders.insert(reminders.end(), list.begin(), list.end());
  };
  add(_store.listNotes());
  if (choice.done) add(_store.listCompleted());
  if (choice.trash) add(_store.listTrash());
  writeFileAtomically(path, IcalExporter(_clock).write(reminders));
  return qint64(reminders.size());
}

IcalImportReport IcalTransfer::importFrom(const QString& path) {
  IcalImportReport report;
  report.read =
      IcalImporter(_clock, _store.getSettings().defaultMorningHour).read(readIcalFile(path));
  // Reading has finished by this point, so a file that fails to read stores nothing.
  report.stored = _store.importReminders(report.read.reminders);
  return report;
}

}  // namespace tickvale
