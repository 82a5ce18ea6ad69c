#include "core/sync/sync_request.h"

#include <QRegularExpression>

#include <nlohmann/json.hpp>

namespace tickvale {

QUrl SyncRequest::endpointFor(const QString& serverUrl) {
  static const QRegularExpression trailingSlashes(QStringLiteral("/+$"));
  QString base = serverUrl.trimmed();
  base.remove(trailingSlashes);
  return QUrl(base + QStringLiteral("/v1/sync"));
}

QByteArray SyncRequest::encodeBody(qint64 cursor, const std::vector<RemoteReminderDto>& changes) {
  nlohmann::ordered_json list = nlohmann::ordered_json::array();
  for (const RemoteReminderDto& change : changes) list.push_back(change.toJson());
  const nlohmann::ordered_json body{{"cursor", cursor}, {"changes", std::move(list)}};
  return QByteArray::fromStdString(body.dump());
}

}  // namespace tickvale
