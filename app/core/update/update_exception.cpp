/*
 * Composes the what() text from the members, since the parameters are already moved from; _what
 * therefore stays declared last.
 */
#include "core/update/update_exception.h"

namespace tickvale {

UpdateException::UpdateException(QString code, QString reason)
    : _code(std::move(code)),
      _reason(std::move(reason)),
      _what("update failed: " + _code.toStdString() +
            (_reason.isEmpty() ? std::string() : ": " + _reason.toStdString())) {}

}  // namespace tickvale
