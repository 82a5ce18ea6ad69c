#include "core/sync/sync_exchange.h"

#include <QNetworkRequest>

#include <qcoro/qcorosignal.h>

#include "core/sync/sync_failure.h"

namespace tickvale {
namespace {

// Qt reports many HTTP statuses (400, 407, 418 …) as errors of its own, from the proxy,
// content, protocol and server bands; a reply that reached HTTP still has its status and body.
bool reachedHttp(QNetworkReply::NetworkError error) {
  return error == QNetworkReply::NoError || error >= QNetworkReply::ProxyConnectionRefusedError;
}

// The failure in a few words. Qt's own texts can quote the whole address, with any
// user:password in it, so they are never shown.
QString describeTransportError(QNetworkReply::NetworkError error) {
  switch (error) {
    case QNetworkReply::ConnectionRefusedError:
      return QStringLiteral("Connection refused");
    case QNetworkReply::RemoteHostClosedError:
      return QStringLiteral("Connection closed by the server");
    case QNetworkReply::HostNotFoundError:
      return QStringLiteral("Server not found");
    case QNetworkReply::TimeoutError:
      return QStringLiteral("Network operation timed out");
    case QNetworkReply::OperationCanceledError:
      return QStringLiteral("Operation canceled");
    case QNetworkReply::SslHandshakeFailedError:
      return QStringLiteral("Secure connection failed");
    case QNetworkReply::TemporaryNetworkFailureError:
    case QNetworkReply::NetworkSessionFailedError:
      return QStringLiteral("Network unavailable");
    default:
      return QStringLiteral("Network error %1").arg(static_cast<int>(error));
  }
}

}  // namespace

QCoro::Task<SyncHttpReply> SyncExchange::post(QNetworkAccessManager& network, QUrl endpoint,
                                              QByteArray authorization, QByteArray body,
                                              SyncLimits limits) {
  QNetworkRequest request(endpoint);
  request.setRawHeader("Content-Type", "application/json");
  request.setRawHeader("Authorization", authorization);
  request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                       QNetworkRequest::ManualRedirectPolicy);
  request.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
  request.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
  SyncExchange exchange(network.post(request, body), limits);
  if (!exchange.isDone()) co_await qCoro(&exchange, &SyncExchange::done);
  co_return exchange.result();
}

SyncExchange::SyncExchange(QNetworkReply* reply, SyncLimits limits)
    : _reply(reply), _limits(limits) {
  _reply->setReadBufferSize(_limits.maxReplyBytes + 1);
  connect(_reply, &QNetworkReply::readyRead, this, &SyncExchange::_onReadyRead);
  connect(_reply, &QNetworkReply::finished, this, &SyncExchange::_onFinished);
  // Closing the HTTP client deletes its replies without finishing them.
  connect(_reply, &QObject::destroyed, this,
          [this] { _fail(QStringLiteral("Operation canceled")); });
  _deadline.setSingleShot(true);
  // A coarse timer may end the exchange up to 5 % before its limit.
  _deadline.setTimerType(Qt::PreciseTimer);
  connect(&_deadline, &QTimer::timeout, this,
          [this] { _fail(QStringLiteral("Network operation timed out")); });
  _deadline.start(_limits.exchange);
}

SyncExchange::~SyncExchange() {
  if (!_reply) return;
  _reply->disconnect(this);
  _reply->abort();
  _reply->deleteLater();
}

SyncHttpReply SyncExchange::result() const {
  if (!_outcome) throw SyncFailure(_failure);
  return *_outcome;
}

void SyncExchange::_onReadyRead() {
  if (_done) return;
  // Takes at most one byte past the limit, however much the reply holds.
  _body += _reply->read(_limits.maxReplyBytes + 1 - _body.size());
  if (_body.size() > _limits.maxReplyBytes) {
    _fail(QStringLiteral("Response body is larger than %1 bytes").arg(_limits.maxReplyBytes));
  }
}

void SyncExchange::_onFinished() {
  _onReadyRead();
  if (_done) return;
  const QVariant status = _reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
  const QNetworkReply::NetworkError error = _reply->error();
  if (status.isValid() && reachedHttp(error)) {
    _succeed(status.toInt());
  } else {
    _fail(describeTransportError(error));
  }
}

void SyncExchange::_succeed(int status) {
  _outcome = SyncHttpReply{.status = status, .body = std::move(_body)};
  _finish();
}

void SyncExchange::_fail(const QString& description) {
  if (_done) return;
  _failure = description;
  _finish();
}

void SyncExchange::_finish() {
  _done = true;
  _deadline.stop();
  if (_reply) {
    _reply->disconnect(this);
    _reply->abort();
  }
  emit done();
}

}  // namespace tickvale
