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
class SyncLedger {
 public:
  static constexpr std::size_t kMaxItemsPerReply = 1000;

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

  // Takes the account's lock when the exchange writes.
  std::optional<Account> _account(const AccountKey& key, bool forWriting);
  // Stores change under seq when it is at least as new as the stored copy.
  bool _apply(std::int64_t accountId, const ReminderRecord& change, std::int64_t seq);
  std::vector<StoredReminder> _itemsBetween(std::int64_t accountId, std::int64_t after,
                                            std::int64_t upTo);

  SqlConnection& _connection;
};

}  // namespace tickvale::syncd
