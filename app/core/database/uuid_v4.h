#pragma once

#include <QString>

#include <array>
#include <cstddef>

namespace tickvale {

// The 16 bytes as a version-4 UUID (RFC 4122) in 36 lowercase characters: the version and
// variant bits are set over what the bytes hold there.
QString uuidV4FromBytes(std::array<std::byte, 16> bytes);

}  // namespace tickvale
