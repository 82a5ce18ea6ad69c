#pragma once

#include <QString>
#include <QStringList>

#include <optional>

#include "engine/app_entry.h"

namespace tickvale {

class AppStrings;
class Clock;
class IcalTransfer;
class ReminderDatabase;

// A command of the command line that reads or changes the store without a window:
// "--export FILE [--include done,trash]" or "--import FILE".
struct AppCommand {
  enum class Kind { exportFile, importFile };

  Kind kind = Kind::exportFile;
  QString path;
  // Export: the active reminders and notes always; these on request.
  bool includeDone = false;
  bool includeTrash = false;

  static bool isAskedFor(const QStringList& arguments);
  // None when the arguments ask for no command; throws std::invalid_argument when they ask for
  // one in a way it cannot be run.
  static std::optional<AppCommand> parse(const QStringList& arguments);

  // Prints what it did on stdout, or why it failed on stderr, in the strings' language.
  AppCommandResult run(ReminderDatabase& store, const Clock& clock,
                       const AppStrings& strings) const;

 private:
  AppCommandResult _export(IcalTransfer& transfer, const AppStrings& strings) const;
  AppCommandResult _import(IcalTransfer& transfer, const AppStrings& strings) const;
};

// The command-line entry, against the store in supportDirectory.
AppCommandResult runCommandLine(const QStringList& arguments, const QString& supportDirectory);

}  // namespace tickvale
