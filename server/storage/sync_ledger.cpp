#include "storage/sync_ledger.h"

#include <cstddef>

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

// How many of the first items fit in a page, one at least.
std::size_t fittingItems(const std::vector<StoredReminder>& items) {
  std::size_t count = 0;
  std::size_t bytes = 0;
  for (const StoredReminder& item : items) {
    bytes += ExchangeOutcome::itemJsonBytes(item);
    if (count > 0 && bytes > SyncLedger::kMaxItemBytesPerReply) break;
    ++count;
  }
  return count;
}

// How many of the walked items can fit in a page, one at least. The least bytes up to an item's
// end are the next row's bytes before.
std::size_t candidateCount(const std::vector<SqlRow>& walk) {
  std::size_t count = 0;
  while (count + 1 < walk.size() && (count == 0 || std::size_t(walk[count + 1].integer(1)) <=
                                                       SyncLedger::kMaxItemBytesPerReply)) {
    ++count;
  }
  return count;
}

}  // namespace

SyncLedger::SyncLedger(SqlConnection& connection) : _connection(connection) {}

std::optional<ExchangeOutcome> SyncLedger::exchange(const AccountKey& key, std::int64_t cursor,
                                                    const std::vector<ReminderRecord>& changes) {
  const bool writes = !changes.empty();
  const auto kind = writes ? TransactionKind::write : TransactionKind::read;
  return _connection.inTransaction(kind, [&]() -> std::optional<ExchangeOutcome> {
    const std::optional<Account> account = _account(key, writes);
    if (!account) return std::nullopt;
    ExchangeOutcome outcome;
    std::int64_t last = account->lastSeq;
    for (const ReminderRecord& change : changes) {
      if (change.fitsFieldLimits() && _apply(account->id, change, last + 1)) {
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
    Page page = _page(account->id, from, account->lastSeq);
    outcome.items = std::move(page.items);
    outcome.cursor = page.cutAfter.value_or(last);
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

SyncLedger::Page SyncLedger::_page(std::int64_t accountId, std::int64_t after, std::int64_t upTo) {
  Page page;
  if (after >= upTo) return page;
  const std::vector<SqlRow> walk = _walk(accountId, after, upTo);
  const std::size_t candidates = candidateCount(walk);
  if (candidates == 0) return page;
  const std::int64_t lastCandidate = walk[candidates - 1].integer(0);
  page.items = _itemsBetween(accountId, after, lastCandidate);
  const std::size_t fitting = fittingItems(page.items);
  if (fitting < page.items.size()) {
    page.items.erase(page.items.begin() + std::ptrdiff_t(fitting), page.items.end());
    page.cutAfter = page.items.back().seq;
  } else if (walk[candidates].optionalInteger(0)) {
    // Rather than items.back(): a concurrent exchange may have moved a candidate past upTo
    // between the two reads, and it is sent under its new number.
    page.cutAfter = lastCandidate;
  }
  return page;
}

std::vector<SqlRow> SyncLedger::_walk(std::int64_t accountId, std::int64_t after,
                                      std::int64_t upTo) {
  // One row per due item, oldest first: its seq and the least bytes of the items before it in
  // JSON. length() counts characters, never more than the bytes of their UTF-8, which JSON's
  // quotes and escapes only add to. Reading a length reads the text, and texts stored before
  // fields had limits may be huge: the walk stops at the first item that cannot fit. It ends
  // with a row without seq when it passes the last due item.
  return _connection.run(
      "WITH RECURSIVE walk (seq, bytes_before, items) AS ("
      " SELECT MIN(seq), 0, 0 FROM reminders WHERE account_id = $1 AND seq > $2 AND seq <= $3"
      " UNION ALL SELECT"
      " (SELECT MIN(n.seq) FROM reminders n"
      " WHERE n.account_id = $1 AND n.seq > walk.seq AND n.seq <= $3),"
      " walk.bytes_before + (SELECT length(r.sync_id) + length(r.text)"
      " + COALESCE(length(r.origin), 0) + COALESCE(length(r.origin_url), 0) + length(r.status)"
      " FROM reminders r WHERE r.account_id = $1 AND r.seq = walk.seq),"
      " walk.items + 1"
      " FROM walk WHERE walk.seq IS NOT NULL AND walk.bytes_before <= $4 AND walk.items < $5)"
      " SELECT seq, bytes_before FROM walk",
      {accountId, after, upTo, static_cast<std::int64_t>(kMaxItemBytesPerReply),
       static_cast<std::int64_t>(kMaxItemsPerReply)});
}

std::vector<StoredReminder> SyncLedger::_itemsBetween(std::int64_t accountId, std::int64_t after,
                                                      std::int64_t upTo) {
  std::vector<StoredReminder> items;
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
