/*
 * Turns a selected row into a Reminder, reading each cell by position. The enumerators count up
 * from 0 in the order of kColumns, so adding or moving a column means changing both together, or
 * values end up in the wrong fields. The small helpers convert text and keep NULL distinct from a
 * real value.
 */
#include "core/database/reminder_row_reader.h"

#include <QString>

#include <SQLiteCpp/Column.h>

namespace tickvale {
namespace {

// Positions in ReminderRowReader::kColumns.
enum Column : int {
  kId,
  kSyncId,
  kText,
  kOrigin,
  kOriginUrl,
  kDueAt,
  kStatus,
  kNextNagAt,
  kNagCount,
  kCreatedAt,
  kUpdatedAt,
  kDirty,
};

QString textOf(const SQLite::Column& column) {
  return QString::fromUtf8(column.getText(), column.getBytes());
}

std::optional<QString> optionalTextOf(const SQLite::Column& column) {
  if (column.isNull()) return std::nullopt;
  return textOf(column);
}

// SQLite reads a NULL integer as 0, which would pass for a real time, so NULL is tested first.
std::optional<qint64> optionalIntOf(const SQLite::Column& column) {
  if (column.isNull()) return std::nullopt;
  return column.getInt64();
}

}  // namespace

Reminder ReminderRowReader::fromRow(const SQLite::Statement& row) {
  // Read ahead of the record because updatedAt may fall back to it: stamps of 500 created and 0
  // updated give 500 for both.
  const qint64 createdAt = row.getColumn(kCreatedAt).getInt64();
  const qint64 updatedAt = row.getColumn(kUpdatedAt).getInt64();
  return Reminder{
      .id = row.getColumn(kId).getInt64(),
      .syncId = textOf(row.getColumn(kSyncId)),
      .text = textOf(row.getColumn(kText)),
      .origin = optionalTextOf(row.getColumn(kOrigin)),
      .originUrl = optionalTextOf(row.getColumn(kOriginUrl)),
      .dueAt = row.getColumn(kDueAt).getInt64(),
      .status = reminderStatusFromString(textOf(row.getColumn(kStatus))),
      .nextNagAt = optionalIntOf(row.getColumn(kNextNagAt)),
      .nagCount = row.getColumn(kNagCount).getInt64(),
      .createdAt = createdAt,
      // A stamp below 1 means the row predates versioning; its creation is its last change.
      .updatedAt = updatedAt >= 1 ? updatedAt : createdAt,
      .dirty = row.getColumn(kDirty).getInt64() != 0,
  };
}

}  // namespace tickvale
