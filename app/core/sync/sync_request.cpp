/*
 * Prepares a sync POST: its endpoint, the check that the key may travel there, and the JSON body.
 */
#include "core/sync/sync_request.h"

#include <QHostAddress>

#include <QRegularExpression>

#include <nlohmann/json.hpp>

namespace tickvale {

QUrl SyncRequest::endpointFor(const QString& serverUrl) {
  static const QRegularExpression trailingSlashes(QStringLiteral("/+$"));
  // Trimming comes first because the pattern matches at the end: "host/// " would otherwise keep
  // its slashes.
  QString base = serverUrl.trimmed();
  base.remove(trailingSlashes);
  return QUrl(base + QStringLiteral("/v1/sync"));
}

bool SyncRequest::keepsKeyPrivate(const QUrl& endpoint) {
  const QString scheme = endpoint.scheme().toLower();
  if (scheme == u"https") return true;
  if (scheme != u"http") return false;
  const QString host = endpoint.host();
  // Names are not resolved: any host that is not a literal address gives a null QHostAddress,
  // which is no loopback.
  return host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0 ||
         QHostAddress(host).isLoopback();
}

QByteArray SyncRequest::encodeBody(qint64 cursor, const std::vector<RemoteReminderDto>& changes) {
  // Created as an array so that an empty change list is sent as [] and not null.
  nlohmann::ordered_json list = nlohmann::ordered_json::array();
  for (const RemoteReminderDto& change : changes) list.push_back(change.toJson());
  const nlohmann::ordered_json body{{"cursor", cursor}, {"changes", std::move(list)}};
  return QByteArray::fromStdString(body.dump());
}

}  // namespace tickvale
