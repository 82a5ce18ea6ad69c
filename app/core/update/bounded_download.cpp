/*
 * Downloads one body as an awaitable and gives up when a time or size limit is broken. Reply
 * signals and two timers drive it: the headers timer runs until the headers arrive, then the pause
 * timer is restarted whenever data comes in. Success and failure both pass through finish(), which
 * queues the done() signal that get() waits for.
 */
#include "core/update/bounded_download.h"

#include <QNetworkRequest>

#include <qcoro/qcorosignal.h>

namespace tickvale {

QCoro::Task<std::optional<QByteArray>> BoundedDownload::get(QNetworkAccessManager& network,
                                                            QUrl url, DownloadLimits limits) {
  QNetworkRequest request(url);
  request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                       QNetworkRequest::ManualRedirectPolicy);
  request.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
  request.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
  BoundedDownload download(network.get(request), limits);
  co_await qCoro(&download, &BoundedDownload::done);
  co_return download.body();
}

BoundedDownload::BoundedDownload(QNetworkReply* reply, DownloadLimits limits)
    : _reply(reply), _limits(limits) {
  // One byte more than allowed, so a body past the limit can be told from one that just reaches
  // it.
  _reply->setReadBufferSize(_limits.maxBodyBytes + 1);
  connect(_reply, &QNetworkReply::metaDataChanged, this, &BoundedDownload::onHeaders);
  connect(_reply, &QNetworkReply::readyRead, this, &BoundedDownload::onReadyRead);
  connect(_reply, &QNetworkReply::finished, this, &BoundedDownload::onReplyFinished);

  for (QTimer* timer : {&_headersTimer, &_pauseTimer}) {
    timer->setSingleShot(true);
    // A coarse timer may give up to 5 % before the limit.
    timer->setTimerType(Qt::PreciseTimer);
    connect(timer, &QTimer::timeout, this, &BoundedDownload::fail);
  }
  _pauseTimer.setInterval(_limits.bodyPause);
  _headersTimer.start(_limits.headers);
}

BoundedDownload::~BoundedDownload() {
  if (_reply) {
    // abort() can emit finished() at once, so the slots are cut off first.
    _reply->disconnect(this);
    _reply->abort();
    _reply->deleteLater();
  }
}

void BoundedDownload::onHeaders() {
  if (_headersSeen || _done) return;
  _headersSeen = true;
  _headersTimer.stop();
  if (!isStatusOk()) return fail();
  _pauseTimer.start();
}

void BoundedDownload::onReadyRead() {
  // Has the status checked before a byte is taken, in case the headers have not been handled yet.
  onHeaders();
  if (_done) return;
  // Never takes more than one byte past the limit, however much the reply has buffered.
  _received += _reply->read(_limits.maxBodyBytes + 1 - _received.size());
  // With a limit of 10, a body of 10 bytes passes and an eleventh byte ends the download.
  if (_received.size() > _limits.maxBodyBytes) return fail();
  _pauseTimer.start();
}

void BoundedDownload::onReplyFinished() {
  if (_done) return;
  // Takes what is still buffered, since data may remain unread when the reply finishes.
  onReadyRead();
  if (_done) return;
  if (_reply->error() != QNetworkReply::NoError || !isStatusOk()) return fail();
  succeed();
}

bool BoundedDownload::isStatusOk() const {
  // Without a status the attribute is an invalid QVariant, which reads as 0 and so counts as a
  // failure.
  return _reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() == 200;
}

void BoundedDownload::succeed() {
  _body = std::move(_received);
  finish();
}

void BoundedDownload::fail() { finish(); }

void BoundedDownload::finish() {
  _done = true;
  _headersTimer.stop();
  _pauseTimer.stop();
  if (_reply) {
    _reply->disconnect(this);
    _reply->abort();
  }
  QMetaObject::invokeMethod(this, &BoundedDownload::done, Qt::QueuedConnection);
}

}  // namespace tickvale
