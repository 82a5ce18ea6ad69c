/*
 * Carries out one exchange between a device and its account: stores the changes it sent, then
 * collects reminders numbered after its cursor. The account's sequence ties the two together,
 * since each accepted change takes the next number and a rewritten reminder moves to a new one.
 * All steps share one transaction, so a failure stores none of the changes. An unknown key gives
 * an empty optional, which differs from an outcome with no items.
 */
#include "storage/sync_ledger.h"

namespace tickvale::syncd {
namespace {

// Columns are read by position, so this order must match the SELECT in _itemsBetween.
StoredReminder storedReminder(const SqlRow& row) {
  return StoredReminder{.reminder = ReminderRecord{.syncId = row.text(0),
                                                   .text = row.text(1),
                                                   .origin = row.optionalText(2),
                                                   .originUrl = row.optionalText(3),
                                                   .dueAt = row.integer(4),
                                                   .status = row.text(5),
                                                   .nextNagAt = row.optionalInteger(6),
                                                   .nagCount = row.integer(7),
                                                   .createdAt = row.integer(8),
                                                   .updatedAt = row.integer(9)},
                        .seq = row.integer(10)};
}

}  // namespace

SyncLedger::SyncLedger(SqlConnection& connection) : _connection(connection) {}

std::optional<ExchangeOutcome> SyncLedger::exchange(const AccountKey& key, std::int64_t cursor,
                                                    const std::vector<ReminderRecord>& changes) {
  const bool writes = !changes.empty();
  // An exchange without changes only reads, so it does not queue behind writers.
  const auto kind = writes ? TransactionKind::write : TransactionKind::read;
  return _connection.inTransaction(kind, [&]() -> std::optional<ExchangeOutcome> {
    // Comes first because the numbering starts from lastSeq. Without the lock taken for writing,
    // two exchanges could both read 10 and both give out 11, which the unique index on account and
    // seq refuses.
    const std::optional<Account> account = _account(key, writes);
    if (!account) return std::nullopt;
    ExchangeOutcome outcome;
    std::int64_t last = account->lastSeq;
    for (const ReminderRecord& change : changes) {
      // A number is used up only by an accepted change: from lastSeq 10, three changes with the
      // second rejected get 11 and 12, and last ends at 12.
      if (_apply(account->id, change, last + 1)) {
        ++last;
        outcome.applied.push_back(change.syncId);
      } else {
        outcome.rejected.push_back(change.syncId);
      }
    }
    if (last != account->lastSeq) {
      _connection.run("UPDATE accounts SET last_seq = $2 WHERE id = $1", {account->id, last});
    }
    // A cursor past the account's sequence comes from a database that was since restored or
    // replaced: the device starts over rather than wait for numbers it already passed.
    const std::int64_t from = cursor > account->lastSeq ? 0 : cursor;
    // The device's own changes of this exchange lie above lastSeq and are not sent back.
    outcome.items = _itemsBetween(account->id, from, account->lastSeq);
    // A full page may have left items behind, so the cursor stops at the last one sent and the
    // next exchange goes on from there. Otherwise it moves past the device's own changes too: with
    // lastSeq 10 and two changes applied, it becomes 12.
    outcome.cursor = outcome.items.size() == kMaxItemsPerReply ? outcome.items.back().seq : last;
    return outcome;
  });
}

std::optional<SyncLedger::Account> SyncLedger::_account(const AccountKey& key, bool forWriting) {
  // The no-op update takes the account row's lock, held until commit.
  const std::vector<SqlRow> rows =
      forWriting
          ? _connection.run(
                "UPDATE accounts SET last_seq = last_seq WHERE key_hash = $1"
                " RETURNING id, last_seq",
                {key.hash()})
          : _connection.run("SELECT id, last_seq FROM accounts WHERE key_hash = $1", {key.hash()});
  if (rows.empty()) return std::nullopt;
  return Account{.id = rows.front().integer(0), .lastSeq = rows.front().integer(1)};
}

// RETURNING gives a row for an insert or an update, and none when the WHERE clause keeps the
// stored row. Against a stored updated_at of 200, a change at 200 replaces the row and one at 199
// is rejected. The new seq is written with the rest, so other devices meet the reminder again
// after their cursor.
bool SyncLedger::_apply(std::int64_t accountId, const ReminderRecord& change, std::int64_t seq) {
  // Equal or newer wins, as on the devices.
  return !_connection
              .run(
                  "INSERT INTO reminders (account_id, sync_id, seq, text, origin, origin_url,"
                  " due_at, status, next_nag_at, nag_count, created_at, updated_at)"
                  " VALUES ($1, $2, $3, $4, $5, $6, $7, $8, $9, $10, $11, $12)"
                  " ON CONFLICT (account_id, sync_id) DO UPDATE SET seq = excluded.seq,"
                  " text = excluded.text, origin = excluded.origin,"
                  " origin_url = excluded.origin_url, due_at = excluded.due_at,"
                  " status = excluded.status, next_nag_at = excluded.next_nag_at,"
                  " nag_count = excluded.nag_count, created_at = excluded.created_at,"
                  " updated_at = excluded.updated_at"
                  " WHERE excluded.updated_at >= reminders.updated_at"
                  " RETURNING seq",
                  {accountId, change.syncId, seq, change.text, sqlValueOf(change.origin),
                   sqlValueOf(change.originUrl), change.dueAt, change.status,
                   sqlValueOf(change.nextNagAt), change.nagCount, change.createdAt,
                   change.updatedAt})
              .empty();
}

std::vector<StoredReminder> SyncLedger::_itemsBetween(std::int64_t accountId, std::int64_t after,
                                                      std::int64_t upTo) {
  std::vector<StoredReminder> items;
  // A device that is up to date needs no query.
  if (after >= upTo) return items;
  // Sorting by seq before the limit makes a cut page end at its highest number, with nothing
  // skipped below it, so exchange can use that number as the cursor.
  const std::vector<SqlRow> rows = _connection.run(
      "SELECT sync_id, text, origin, origin_url, due_at, status, next_nag_at, nag_count,"
      " created_at, updated_at, seq FROM reminders"
      " WHERE account_id = $1 AND seq > $2 AND seq <= $3 ORDER BY seq LIMIT $4",
      {accountId, after, upTo, static_cast<std::int64_t>(kMaxItemsPerReply)});
  items.reserve(rows.size());
  for (const SqlRow& row : rows) items.push_back(storedReminder(row));
  return items;
}

}  // namespace tickvale::syncd
