/*
 * Stamps six fixed bits into sixteen bytes, then writes them as hyphenated hex.
 */
#include "core/database/uuid_v4.h"

#include <QByteArray>

namespace tickvale {

QString uuidV4FromBytes(std::array<std::byte, 16> bytes) {
  // Keeps the low nibble: 0xAB becomes 0x4B.
  bytes[6] = (bytes[6] & std::byte{0x0F}) | std::byte{0x40};
  // Keeps the low six bits: 0xFF becomes 0xBF.
  bytes[8] = (bytes[8] & std::byte{0x3F}) | std::byte{0x80};
  const QByteArray hex =
      QByteArray(reinterpret_cast<const char*>(bytes.data()), bytes.size()).toHex();
  return QString::fromLatin1(hex.mid(0, 8) + '-' + hex.mid(8, 4) + '-' + hex.mid(12, 4) + '-' +
                             hex.mid(16, 4) + '-' + hex.mid(20, 12));
}

}  // namespace tickvale
