#pragma once

#include <exception>
#include <string>

namespace tickvale::syncd {

// A failure in words fit for the log. PostgreSQL's statement errors can quote the row that
// failed, reminder texts included, so only their error code is kept.
std::string describeStorageFailure(const std::exception& failure);

}  // namespace tickvale::syncd
