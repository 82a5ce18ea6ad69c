#pragma once

#include <stdexcept>

namespace tickvale {

enum class IcalImportErrorCode {
  cannotRead,
  tooLarge,
  notICalendar,
  // Cut off before its end, or with lines libical could not read.
  damaged,
  // A to-do or event without a SUMMARY (or with a blank one).
  missingSummary,
};

// Why a file was refused as a whole; nothing of it is imported. The interface shows
// AppStrings::icalImportError of the code.
class IcalImportError : public std::runtime_error {
 public:
  explicit IcalImportError(IcalImportErrorCode code);

  IcalImportErrorCode code() const { return _code; }

 private:
  IcalImportErrorCode _code;
};

}  // namespace tickvale
