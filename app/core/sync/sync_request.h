#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>
#include <QtGlobal>

#include <vector>

#include "core/sync/remote_reminder_dto.h"

namespace tickvale {

// What one cycle sends: where, and the body.
struct SyncRequest {
  QUrl endpoint;
  QByteArray body;

  // The server address trimmed, without trailing slashes, followed by "/v1/sync".
  static QUrl endpointFor(const QString& serverUrl);

  // Whether the key may travel to endpoint: over https, or over plain http to this machine only.
  static bool keepsKeyPrivate(const QUrl& endpoint);

  // {"cursor": cursor, "changes": [...]} in UTF-8; the changes list is sent even when empty.
  static QByteArray encodeBody(qint64 cursor, const std::vector<RemoteReminderDto>& changes);
};

}  // namespace tickvale
