// Calendar files in and out of the store from the settings, through the host's file chooser.
// The file work is small and done at once; only the chooser is waited for.
#include <QPointer>

#include <system_error>

#include "controller/tickvale_app_state.h"
#include "core/i18n/app_strings.h"
#include "core/ical/ical_import_error.h"
#include "core/ical/ical_transfer.h"

namespace tickvale {
namespace {

const QString kSuggestedName = QStringLiteral("tickvale.ics");

}  // namespace

// Serves both the host's notice of a changed store and an import made here. Screens and the host
// are brought up to date before the push is scheduled.
void TickvaleAppState::_takeStoreChanges() {
  _reloadFromDb();
  _sync->schedulePush();
}

QCoro::Task<std::optional<QString>> TickvaleAppState::_chooseCalendarFile(bool save) {
  if (_choosingCalendarFile) co_return std::nullopt;
  // Raised before the wait, so a second click while the chooser is open ends at the line above.
  _choosingCalendarFile = true;
  QPointer<TickvaleAppState> self(this);
  std::optional<QString> path =
      co_await _macos->pickCalendarFile(save, save ? kSuggestedName : QString());
  // The flag belongs to the controller, so it must not be lowered once that has gone.
  if (!self) co_return std::nullopt;
  _choosingCalendarFile = false;
  co_return path;
}

QCoro::Task<> TickvaleAppState::_exportCalendarFile() {
  const std::optional<QString> path = co_await _chooseCalendarFile(true);
  // None also stands for a controller that went away, so the members used below are reached only
  // while it exists.
  if (!path) co_return;
  // Taken after the chooser closes, so the toast follows a language changed meanwhile.
  const AppStrings strings = AppStrings::of(_settings.lang);
  try {
    const qint64 count = IcalTransfer(_store, _environment.clock).exportTo(*path, {});
    emit toastRequested(QStringLiteral("calendarCheck"), strings.icalExported(count),
                        QStringLiteral("success"));
  } catch (const std::system_error&) {
    emit toastRequested(QStringLiteral("error"), strings.icalExportFailed(),
                        QStringLiteral("danger"));
  }
}

QCoro::Task<> TickvaleAppState::_importCalendarFile() {
  const std::optional<QString> path = co_await _chooseCalendarFile(false);
  if (!path) co_return;
  const AppStrings strings = AppStrings::of(_settings.lang);
  try {
    const IcalImportReport report = IcalTransfer(_store, _environment.clock).importFrom(*path);
    // Only a successful import gets here; a refused one jumps to the handler, with no reload and
    // no push.
    _takeStoreChanges();
    emit toastRequested(QStringLiteral("calendarCheck"),
                        strings.icalImportSummary(report.read, report.stored).join(u'\n'),
                        QStringLiteral("accent"));
  } catch (const IcalImportError& refused) {
    // The refusal's code picks the text the user sees.
    emit toastRequested(QStringLiteral("error"), strings.icalImportError(refused.code()),
                        QStringLiteral("danger"));
  }
}

}  // namespace tickvale
