#pragma once

#include <stdexcept>

namespace tickvale::syncd {

// A request the server refuses as a whole; the message names the offending field and never
// quotes its value.
class BadRequest : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace tickvale::syncd
