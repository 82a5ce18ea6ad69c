#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "accounts/account_key.h"
#include "protocol/exchange_outcome.h"
#include "protocol/reminder_record.h"
#include "storage/sql_connection.h"

namespace tickvale::syncd {

// One account's reminders and their sequence: applies a device's changes and gathers what the
// device has not seen yet, in one transaction per exchange.
//
// Every accepted change takes the account's next sequence number while the account's row is
// locked until commit, so concurrent exchanges of one account get distinct numbers and commit
// in the order of their numbers: the committed numbers are always a gapless prefix, and a device
// that follows its cursor misses nothing.
//
// A reply sends the due items as one page, oldest first, cut after kMaxItemsPerReply items or
// before the item that would take their JSON past kMaxItemBytesPerReply, whichever comes first;
// its cursor then points at the last item sent. A page holds one item at least, so that an item
// larger than a page, stored before fields had limits, still reaches the devices.
class SyncLedger {
 public:
  static constexpr std::size_t kMaxItemsPerReply = 1000;
  static constexpr std::size_t kMaxItemBytesPerReply = 4 * 1024 * 1024;

  explicit SyncLedger(SqlConnection& connection);

  // None when no account has this key.
  std::optional<ExchangeOutcome> exchange(const AccountKey& key, std::int64_t cursor,
                                          const std::vector<ReminderRecord>& changes);

 private:
  struct Account {
    std::int64_t id;
    // The last committed sequence number.
    std::int64_t lastSeq;
  };

  struct Page {
    std::vector<StoredReminder> items;
    // The sequence number the device has seen everything up to, when the page was cut before
    // the last due item.
    std::optional<std::int64_t> cutAfter;
  };

  // Takes the account's lock when the exchange writes.
  std::optional<Account> _account(const AccountKey& key, bool forWriting);
  // Stores change under seq when it is at least as new as the stored copy.
  bool _apply(std::int64_t accountId, const ReminderRecord& change, std::int64_t seq);
  Page _page(std::int64_t accountId, std::int64_t after, std::int64_t upTo);
  // Walks the due items oldest first while their least size in JSON fits in a page.
  std::vector<SqlRow> _walk(std::int64_t accountId, std::int64_t after, std::int64_t upTo);
  std::vector<StoredReminder> _itemsBetween(std::int64_t accountId, std::int64_t after,
                                            std::int64_t upTo);

  SqlConnection& _connection;
};

}  // namespace tickvale::syncd
