/*
 * Chooses the database from the configured location and builds a connection pool whose factory
 * opens connections to it. For SQLite the directory and file are prepared once, when the factory
 * is made, and not per connection. The schema is migrated before the pool is handed out.
 */
#include "storage/storage_location.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <mutex>
#include <stdexcept>
#include <system_error>

#include "storage/postgres_connection.h"
#include "storage/schema.h"
#include "storage/sqlite_connection.h"

namespace tickvale::syncd {
namespace {

[[noreturn]] void failWithErrno(const std::string& what) {
  throw std::system_error(errno, std::generic_category(), what);
}

// SQLite gives its journal files the mode of the database file, so they are private too.
std::filesystem::path preparePrivateFile(const std::filesystem::path& dir) {
  // An existing directory is accepted and keeps its mode; a missing parent is an error.
  if (::mkdir(dir.c_str(), 0700) != 0 && errno != EEXIST) {
    failWithErrno("cannot create the data directory");
  }
  const std::filesystem::path file = dir / StorageLocation::kSqliteFileName;
  const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (fd < 0) failWithErrno("cannot open the database file");
  ::close(fd);
  return file;
}

ConnectionPool::Factory factoryFor(const StorageLocation& location) {
  // The URL wins when both are set, and the data directory is then not touched.
  if (location.databaseUrl) {
    return [url = *location.databaseUrl] { return std::make_unique<PostgresConnection>(url); };
  }
  if (!location.dataDir) throw std::invalid_argument("no data directory and no database given");
  // Every connection gets the same mutex, which is what makes their writers queue.
  return [file = preparePrivateFile(*location.dataDir), writers = std::make_shared<std::mutex>()] {
    return std::make_unique<SqliteConnection>(file, writers);
  };
}

}  // namespace

std::unique_ptr<ConnectionPool> StorageLocation::open(std::size_t connections) const {
  auto pool = std::make_unique<ConnectionPool>(factoryFor(*this), connections);
  // The lease ends with this statement, so the connection is idle again for the first caller. A
  // pool of 0 connections would wait here forever.
  migrateSchema(*pool->lease());
  return pool;
}

}  // namespace tickvale::syncd
