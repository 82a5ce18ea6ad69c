#include "core/database/secure_random.h"

#include <sodium.h>

#include <stdexcept>

namespace tickvale {

void fillSecureRandom(std::span<std::byte> out) {
  // sodium_init is safe to call more than once; the static makes it once per process and
  // thread-safe on first use.
  static const bool ready = sodium_init() >= 0;
  if (!ready) throw std::runtime_error("libsodium could not be initialised");
  randombytes_buf(out.data(), out.size());
}

}  // namespace tickvale
