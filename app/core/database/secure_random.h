#pragma once

#include <cstddef>
#include <span>

namespace tickvale {

// Fills out with bytes from the operating system's cryptographically secure generator.
// Throws std::runtime_error when the generator cannot be initialised.
void fillSecureRandom(std::span<std::byte> out);

}  // namespace tickvale
