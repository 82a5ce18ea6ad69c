#pragma once

#include <QString>

#include <array>
#include <cstddef>
#include <optional>

namespace tickvale {

// The value whose stored name equals text exactly (case-sensitive); none otherwise. Each
// enumeration lists its values in declaration order and provides toString.
template <typename Enum, std::size_t N>
std::optional<Enum> enumFromName(const QString& text, const std::array<Enum, N>& values) {
  for (Enum value : values) {
    if (toString(value) == text) return value;
  }
  return std::nullopt;
}

}  // namespace tickvale
