#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace tickvale::syncd {

// Every connection is a file descriptor, and the usual soft limit of 1,024 would cap the server
// far below its connection limit: raises the soft limit as far as the hard one allows. A note
// for the log when even the hard limit holds fewer than `connections`.
std::optional<std::string> raiseOpenFileLimit(std::size_t connections);

}  // namespace tickvale::syncd
