/*
 * Carries out an iCalendar export or import given as command-line arguments. runCommandLine parses
 * the arguments into an AppCommand, opens the database in the support directory and runs the
 * command through an IcalTransfer, then hands back an exit status and whether the store changed.
 * Results go to stdout and failures to stderr.
 */
#include "main/app_command.h"

#include <QDir>
#include <QLocale>

#include <cstdio>
#include <stdexcept>
#include <system_error>

#include "core/database/reminder_database.h"
#include "core/i18n/app_strings.h"
#include "core/i18n/language_choice.h"
#include "core/ical/ical_import_error.h"
#include "core/ical/ical_transfer.h"
#include "engine/clock.h"

namespace tickvale {
namespace {

constexpr int kFailed = 1;
// For arguments that parse refuses; kFailed is for a command that was understood but could not be
// carried out.
constexpr int kUsage = 2;

void printLine(std::FILE* stream, const QString& line) {
  // The line is an argument, not the format, so a percent sign in a path prints as it stands.
  std::fprintf(stream, "%s\n", line.toLocal8Bit().constData());
}

void printFailure(const QString& why, const QString& detail = {}) {
  printLine(stderr,
            QStringLiteral("tickvale: ") + why + (detail.isEmpty() ? QString() : u' ' + detail));
}

const QString kExport = QStringLiteral("--export");
const QString kImport = QStringLiteral("--import");
const QString kInclude = QStringLiteral("--include");

// Matches whole parts, so "done, trash" is refused for its space, while "done,,trash" sets both
// flags because empty parts are skipped.
void readInclusions(const QString& list, AppCommand& command) {
  for (const QString& part : list.split(u',', Qt::SkipEmptyParts)) {
    if (part == u"done") {
      command.includeDone = true;
    } else if (part == u"trash") {
      command.includeTrash = true;
    } else {
      throw std::invalid_argument("--include takes done, trash or both");
    }
  }
}

}  // namespace

// --include alone does not count as a command, so parse then returns none instead of throwing.
bool AppCommand::isAskedFor(const QStringList& arguments) {
  return arguments.contains(kExport) || arguments.contains(kImport);
}

// Expects the arguments without the program name, which would be refused as unknown. Each option
// takes the argument after it as its value: "--export a.ics --include done" is read in two rounds,
// at i = 0 and i = 2.
std::optional<AppCommand> AppCommand::parse(const QStringList& arguments) {
  if (!isAskedFor(arguments)) return std::nullopt;
  std::optional<AppCommand> command;
  std::optional<QString> inclusions;
  for (qsizetype i = 0; i < arguments.size(); ++i) {
    const QString& argument = arguments[i];
    if (argument != kExport && argument != kImport && argument != kInclude) {
      throw std::invalid_argument("unknown argument");
    }
    // A value starting with "--" is taken for the next option, so a file of such a name has to be
    // written as "./--name".
    if (i + 1 == arguments.size() || arguments[i + 1].startsWith(u"--")) {
      throw std::invalid_argument("a file is missing");
    }
    const QString& value = arguments[++i];
    if (argument == kInclude) {
      // Kept until the loop ends, since --include may come before --export; a repeated --include
      // replaces the earlier list.
      inclusions = value;
      continue;
    }
    if (command) throw std::invalid_argument("one command at a time");
    command = AppCommand{.kind = argument == kExport ? Kind::exportFile : Kind::importFile,
                         .path = value};
  }
  if (inclusions) {
    // command is set by now: isAskedFor found --export or --import, and the loop refuses either
    // one in the place of a value.
    if (command->kind != Kind::exportFile) throw std::invalid_argument("--include is for --export");
    readInclusions(*inclusions, *command);
  }
  return command;
}

AppCommandResult AppCommand::run(ReminderDatabase& store, const Clock& clock,
                                 const AppStrings& strings) const {
  IcalTransfer transfer(store, clock);
  return kind == Kind::exportFile ? _export(transfer, strings) : _import(transfer, strings);
}

AppCommandResult AppCommand::_export(IcalTransfer& transfer, const AppStrings& strings) const {
  qint64 exported = 0;
  try {
    // Only system errors are handled here; other standard exceptions reach the handler in
    // runCommandLine, which also returns kFailed.
    exported = transfer.exportTo(path, {.done = includeDone, .trash = includeTrash});
  } catch (const std::system_error& failure) {
    printFailure(strings.icalExportFailed(), QString::fromLocal8Bit(failure.what()));
    return {.exitStatus = kFailed};
  }
  printLine(stdout, strings.icalExported(exported));
  return {};
}

AppCommandResult AppCommand::_import(IcalTransfer& transfer, const AppStrings& strings) const {
  IcalImportReport report;
  try {
    report = transfer.importFrom(path);
  } catch (const IcalImportError& refused) {
    printFailure(strings.icalImportError(refused.code()));
    return {.exitStatus = kFailed};
  }
  for (const QString& line : strings.icalImportSummary(report.read, report.stored)) {
    printLine(stdout, line);
  }
  // An import that creates and updates nothing still succeeds, but reports the store as unchanged.
  return {.exitStatus = 0, .storeChanged = report.stored.created + report.stored.updated > 0};
}

// Call only when isAskedFor holds for the same arguments, because the parsed command is
// dereferenced without a check.
AppCommandResult runCommandLine(const QStringList& arguments, const QString& supportDirectory) {
  // The user's own language is stored in the database, so messages printed before it can be read
  // use the system's.
  const AppLang systemLang = fallbackLangForLocale(QLocale::system());
  std::optional<AppCommand> command;
  try {
    command = AppCommand::parse(arguments);
  } catch (const std::invalid_argument&) {
    printLine(stderr, AppStrings::of(systemLang).commandUsage());
    return {.exitStatus = kUsage};
  }
  const QString databasePath = QDir(supportDirectory).filePath(QStringLiteral("tickvale.db"));
  try {
    const std::unique_ptr<ReminderDatabase> store =
        ReminderDatabase::openFile(databasePath, systemClock());
    const AppStrings strings = AppStrings::of(store->getSettings(systemLang).lang);
    return command->run(*store, systemClock(), strings);
  } catch (const std::exception& failure) {
    // A database that cannot be opened or written: nothing was changed.
    printFailure(AppStrings::of(systemLang).storeOpenFailed(),
                 databasePath + u'\n' + QString::fromLocal8Bit(failure.what()));
    return {.exitStatus = kFailed};
  }
}

}  // namespace tickvale
