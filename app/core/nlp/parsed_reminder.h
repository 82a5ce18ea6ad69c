#pragma once

#include <QDateTime>
#include <QString>

#include <utility>

namespace tickvale {

// What the parser read from one line of text: the title and the due moment. The moment carries
// the local zone's offset at that instant (Qt::OffsetFromUTC), so its date and clock time are the
// local ones; the composer reads it on every keystroke, and a Qt::LocalTime value would cost a
// time-zone look-up each time it is made or read.
class ParsedReminder {
 public:
  ParsedReminder(QString title, QDateTime dueAt)
      : _title(std::move(title)), _dueAt(std::move(dueAt)) {}

  const QString& title() const { return _title; }
  const QDateTime& dueAt() const { return _dueAt; }

  bool operator==(const ParsedReminder&) const = default;

 private:
  QString _title;
  QDateTime _dueAt;
};

}  // namespace tickvale
