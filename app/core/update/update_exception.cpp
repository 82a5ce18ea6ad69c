#include "core/update/update_exception.h"

namespace tickvale {

UpdateException::UpdateException(QString code)
    : _code(std::move(code)), _what("update failed: " + _code.toStdString()) {}

}  // namespace tickvale
