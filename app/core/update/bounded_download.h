#pragma once

#include <QByteArray>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QUrl>

#include <chrono>
#include <optional>

#include <qcoro/qcorotask.h>

namespace tickvale {

struct DownloadLimits {
  // From sending the request until the status line and headers are in.
  std::chrono::milliseconds headers;
  // Longest quiet spell once the headers are in, up to the end of the body.
  std::chrono::milliseconds bodyPause;
  qsizetype maxBodyBytes;
};

// One GET whose reply is read under limits: no redirect is followed, only status 200 counts,
// and the exchange is aborted as soon as a limit is broken.
class BoundedDownload : public QObject {
  Q_OBJECT

 public:
  // The body of a complete 200 reply within the limits; none for every other outcome.
  static QCoro::Task<std::optional<QByteArray>> get(QNetworkAccessManager& network, QUrl url,
                                                    DownloadLimits limits);

  BoundedDownload(QNetworkReply* reply, DownloadLimits limits);
  ~BoundedDownload() override;

  bool isDone() const { return _done; }
  const std::optional<QByteArray>& body() const { return _body; }

 signals:
  // Queued, so whoever waits resumes outside the reply's and timers' own signals.
  void done();

 private:
  void onHeaders();
  void onReadyRead();
  void onReplyFinished();
  void succeed();
  void fail();
  void finish();
  bool isStatusOk() const;

  QPointer<QNetworkReply> _reply;
  DownloadLimits _limits;
  QTimer _headersTimer;
  QTimer _pauseTimer;
  QByteArray _received;
  std::optional<QByteArray> _body;
  bool _headersSeen = false;
  bool _done = false;
};

}  // namespace tickvale
