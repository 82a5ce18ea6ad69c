#pragma once

#include <QByteArray>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QUrl>

#include <chrono>
#include <optional>

#include <qcoro/qcorotask.h>

namespace tickvale {

struct SyncLimits {
  // The whole exchange, from sending the request to the last byte of the reply body.
  std::chrono::milliseconds exchange{12'000};
  // A longer reply body fails the cycle instead of filling memory.
  qsizetype maxReplyBytes = 16 * 1024 * 1024;
};

// The status and complete body of an HTTP reply, whatever the status.
struct SyncHttpReply {
  int status = 0;
  QByteArray body;
};

// One POST to the sync server under SyncLimits. Redirects are not followed and no cookies are
// kept: the request carries the sync key and goes only where the settings say.
class SyncExchange : public QObject {
  Q_OBJECT

 public:
  // The reply, or SyncFailure with the HTTP client's description for a transport failure, a
  // time-out or an oversized body. authorization is the complete header value.
  static QCoro::Task<SyncHttpReply> post(QNetworkAccessManager& network, QUrl endpoint,
                                         QByteArray authorization, QByteArray body,
                                         SyncLimits limits);

  SyncExchange(QNetworkReply* reply, SyncLimits limits);
  ~SyncExchange() override;

  bool isDone() const { return _done; }
  // Throws SyncFailure unless the exchange succeeded. Only once done.
  SyncHttpReply result() const;

 signals:
  void done();

 private:
  void _onReadyRead();
  void _onFinished();
  void _succeed(int status);
  void _fail(const QString& description);
  void _finish();

  QPointer<QNetworkReply> _reply;
  SyncLimits _limits;
  QTimer _deadline;
  QByteArray _body;
  std::optional<SyncHttpReply> _outcome;
  QString _failure;
  bool _done = false;
};

}  // namespace tickvale
