/*
 * Builds the texts that describe a failed sync, from an HTTP status and body or from a caught
 * exception.
 */
#include "core/sync/sync_failure.h"

namespace tickvale {
namespace {

constexpr qsizetype kStatusBodyChars = 120;

// The first count UTF-16 units of text, one fewer when the cut would split a surrogate pair.
QString leading(const QString& text, qsizetype count) {
  if (text.size() <= count) return text;
  // With count 120, a high surrogate at index 119 has its partner at index 120, so 119 units are
  // kept.
  if (text.at(count - 1).isHighSurrogate()) --count;
  return text.left(count);
}

}  // namespace

SyncFailure::SyncFailure(const QString& text) : std::runtime_error(text.toStdString()) {}

SyncFailure SyncFailure::forStatus(int status, const QByteArray& body) {
  const QString text = QString::fromUtf8(body);
  if (status == 401 && text.contains(QLatin1String("unlinked"), Qt::CaseInsensitive)) {
    return SyncFailure(QStringLiteral("unlinked"));
  }
  // Both values go into a single arg call, so a "%1" inside the server's body is not taken for a
  // placeholder.
  return SyncFailure(
      QStringLiteral("HTTP %1: %2").arg(QString::number(status), leading(text, kStatusBodyChars)));
}

QString SyncFailure::errorText(const std::exception& error) {
  const QString text = QString::fromUtf8(error.what());
  const QLatin1String prefix("Exception: ");
  return text.startsWith(prefix) ? text.mid(prefix.size()) : text;
}

}  // namespace tickvale
