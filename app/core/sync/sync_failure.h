#pragma once

#include <QByteArray>
#include <QString>

#include <exception>
#include <stdexcept>

namespace tickvale {

// Why a sync cycle failed, in the words shown to the user after "Sync error: ". Never carries
// the sync key.
class SyncFailure : public std::runtime_error {
 public:
  explicit SyncFailure(const QString& text);

  // The error published when the server's address would send the key unencrypted: plain http
  // to another machine. The interface shows its own text for it.
  static inline const QString kInsecureAddress = QStringLiteral("insecure");

  // The error text for a reply whose status is outside 200 to 299.
  static SyncFailure forStatus(int status, const QByteArray& body);

  // The text published for any failure of a cycle: its description without a leading
  // "Exception: ".
  static QString errorText(const std::exception& error);
};

}  // namespace tickvale
