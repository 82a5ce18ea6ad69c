#include "core/ical/ical_uid.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QRegularExpression>

#include <algorithm>
#include <array>
#include <cstddef>

#include "core/database/uuid_v4.h"

namespace tickvale {
namespace {

bool isSyncIdShaped(const QString& uid) {
  static const QRegularExpression kLowercaseUuid(
      QStringLiteral("^[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}$"));
  return kLowercaseUuid.match(uid).hasMatch();
}

}  // namespace

QString syncIdForIcalUid(const QString& uid) {
  if (isSyncIdShaped(uid)) return uid;
  // The prefix keeps these ids apart from hashes of the same text taken for anything else.
  const QByteArray hash =
      QCryptographicHash::hash("tickvale ical uid\n" + uid.toUtf8(), QCryptographicHash::Sha256);
  std::array<std::byte, 16> bytes;
  std::transform(hash.begin(), hash.begin() + bytes.size(), bytes.begin(),
                 [](char c) { return std::byte(c); });
  return uuidV4FromBytes(bytes);
}

}  // namespace tickvale
