#pragma once

#include <QString>

#include "core/ical/ical_import_result.h"

namespace tickvale {

class Clock;
class ReminderDatabase;

// Which reminders an export holds beside the active ones and the notes.
struct IcalExportChoice {
  bool done = false;
  bool trash = false;
};

// What an import read and what it stored.
struct IcalImportReport {
  IcalImportResult read;
  ImportCounts stored;
};

// Whole files in and out of the store, for the command line and the settings alike.
class IcalTransfer {
 public:
  IcalTransfer(ReminderDatabase& store, const Clock& clock) : _store(store), _clock(clock) {}

  // Replaces the file at path atomically; the number of reminders written. Throws
  // std::system_error when the file cannot be written.
  qint64 exportTo(const QString& path, IcalExportChoice choice);
  // All of the file or none of it. Throws IcalImportError for a file refused as a whole.
  IcalImportReport importFrom(const QString& path);

 private:
  ReminderDatabase& _store;
  const Clock& _clock;
};

}  // namespace tickvale
