#include "core/database/reminder_row_reader.h"

#include <QString>

#include <SQLiteCpp/Column.h>

namespace tickvale {
namespace {

QString textOf(const SQLite::Column& column) {
  return QString::fromUtf8(column.getText(), column.getBytes());
}

std::optional<QString> optionalTextOf(const SQLite::Column& column) {
  if (column.isNull()) return std::nullopt;
  return textOf(column);
}

std::optional<qint64> optionalIntOf(const SQLite::Column& column) {
  if (column.isNull()) return std::nullopt;
  return column.getInt64();
}

}  // namespace

ReminderRowReader::ReminderRowReader(const SQLite::Statement& statement)
    : _id(statement.getColumnIndex("id")),
      _syncId(statement.getColumnIndex("sync_id")),
      _text(statement.getColumnIndex("text")),
      _origin(statement.getColumnIndex("origin")),
      _originUrl(statement.getColumnIndex("origin_url")),
      _dueAt(statement.getColumnIndex("due_at")),
      _status(statement.getColumnIndex("status")),
      _nextNagAt(statement.getColumnIndex("next_nag_at")),
      _nagCount(statement.getColumnIndex("nag_count")),
      _createdAt(statement.getColumnIndex("created_at")),
      _updatedAt(statement.getColumnIndex("updated_at")),
      _dirty(statement.getColumnIndex("dirty")) {}

Reminder ReminderRowReader::fromRow(const SQLite::Statement& row) const {
  const qint64 createdAt = row.getColumn(_createdAt).getInt64();
  const qint64 updatedAt = row.getColumn(_updatedAt).getInt64();
  return Reminder{
      .id = row.getColumn(_id).getInt64(),
      .syncId = textOf(row.getColumn(_syncId)),
      .text = textOf(row.getColumn(_text)),
      .origin = optionalTextOf(row.getColumn(_origin)),
      .originUrl = optionalTextOf(row.getColumn(_originUrl)),
      .dueAt = row.getColumn(_dueAt).getInt64(),
      .status = reminderStatusFromString(textOf(row.getColumn(_status))),
      .nextNagAt = optionalIntOf(row.getColumn(_nextNagAt)),
      .nagCount = row.getColumn(_nagCount).getInt64(),
      .createdAt = createdAt,
      // A stamp below 1 means the row predates versioning; its creation is its last change.
      .updatedAt = updatedAt >= 1 ? updatedAt : createdAt,
      .dirty = row.getColumn(_dirty).getInt64() != 0,
  };
}

}  // namespace tickvale
