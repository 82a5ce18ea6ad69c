#pragma once

#include <QDateTime>
#include <QString>

#include <optional>
#include <utility>

namespace tickvale {

// What the parser read from one line of text: the title and the due moment. The moment carries
// the local zone's offset at that instant (Qt::OffsetFromUTC), so its date and clock time are the
// local ones; the composer reads it on every keystroke, and a Qt::LocalTime value would cost a
// time-zone look-up each time it is made or read.
class ParsedReminder {
 public:
  ParsedReminder(QString title, QDateTime dueAt, std::optional<QDateTime> otherReading = {})
      : _title(std::move(title)),
        _dueAt(std::move(dueAt)),
        _otherReading(std::move(otherReading)) {}

  const QString& title() const { return _title; }
  const QDateTime& dueAt() const { return _dueAt; }
  // The same clock time on the other half of the day, when the hour was typed without saying
  // which («в 10:15» read as 22:15 could be 10:15), and that moment is still ahead.
  const std::optional<QDateTime>& otherReading() const { return _otherReading; }

  bool operator==(const ParsedReminder&) const = default;

 private:
  QString _title;
  QDateTime _dueAt;
  std::optional<QDateTime> _otherReading;
};

}  // namespace tickvale
