/*
 * Gives the exception its English message, taken from the texts the interface uses.
 */
#include "core/ical/ical_import_error.h"

#include "core/i18n/app_strings.h"

namespace tickvale {

IcalImportError::IcalImportError(IcalImportErrorCode code)
    : std::runtime_error(AppStrings::of(AppLang::en).icalImportError(code).toStdString()),
      _code(code) {}

}  // namespace tickvale
