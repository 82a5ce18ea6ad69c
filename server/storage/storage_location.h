#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "storage/connection_pool.h"

namespace tickvale::syncd {

// Where the server keeps its state: a PostgreSQL database when a URL is given, else one SQLite
// file in the data directory.
struct StorageLocation {
  static constexpr const char* kSqliteFileName = "tickvale-syncd.db";

  std::optional<std::filesystem::path> dataDir;
  std::optional<std::string> databaseUrl;

  // A pool of at most `connections` connections over a migrated schema. The data directory is
  // created 0700 and the SQLite file 0600, since both hold the accounts. Throws when the
  // database cannot be opened.
  std::unique_ptr<ConnectionPool> open(std::size_t connections) const;
};

}  // namespace tickvale::syncd
