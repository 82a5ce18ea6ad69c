#pragma once

#include <cstdint>
#include <optional>

#include "accounts/account_key.h"
#include "storage/sql_connection.h"

namespace tickvale::syncd {

struct AccountCounts {
  std::int64_t accounts = 0;
  std::int64_t reminders = 0;
};

// The linked accounts, found by the hash of their key. Each call is its own transaction.
class AccountDirectory {
 public:
  explicit AccountDirectory(SqlConnection& connection);

  // True when the key was not linked before.
  bool link(const AccountKey& key);
  // Removes the account with every reminder it holds; true when there was one.
  bool unlink(const AccountKey& key);
  bool isLinked(const AccountKey& key);
  AccountCounts counts();

 private:
  std::optional<std::int64_t> _find(const AccountKey& key);
  bool _insert(const AccountKey& key);

  SqlConnection& _connection;
};

}  // namespace tickvale::syncd
