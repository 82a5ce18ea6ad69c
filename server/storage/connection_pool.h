#pragma once

#include <condition_variable>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "storage/sql_connection.h"

namespace tickvale::syncd {

// Connections shared by the server's threads, each lent to one thread at a time. Connections are
// opened on demand up to the capacity; one that became unusable is closed when it comes back.
class ConnectionPool {
 public:
  using Factory = std::function<std::unique_ptr<SqlConnection>()>;

  // A borrowed connection, returned to the pool when the lease ends.
  class Lease {
   public:
    Lease(ConnectionPool& pool, std::unique_ptr<SqlConnection> connection);
    Lease(Lease&&) = delete;
    ~Lease();

    SqlConnection& operator*() const { return *_connection; }
    SqlConnection* operator->() const { return _connection.get(); }

   private:
    friend class ConnectionPool;

    ConnectionPool& _pool;
    std::unique_ptr<SqlConnection> _connection;
  };

  ConnectionPool(Factory factory, std::size_t capacity);

  // Waits while every connection is lent out. Throws what the factory throws.
  Lease lease();

  // Runs work(SqlConnection&) on a leased connection and returns its result. When work throws
  // and leaves the connection unusable, the database most likely went away and came back, and
  // took every idle connection with it: those are closed, and work runs once more on a newly
  // opened connection. Other failures reach the caller as thrown.
  //
  // Work runs in transactions of its own, so that a failed run leaves nothing behind. A
  // connection lost during a commit leaves unknown whether the commit happened: what work writes
  // must be fine to write twice.
  template <typename Work>
  auto withConnection(Work&& work) {
    Lease connection = lease();
    try {
      return work(*connection);
    } catch (...) {
      if (connection->isUsable()) throw;
    }
    _reopen(connection);
    return work(*connection);
  }

 private:
  void _giveBack(std::unique_ptr<SqlConnection> connection);
  // Closes the idle connections and replaces the leased one with a newly opened one.
  void _reopen(Lease& lease);

  Factory _factory;
  std::size_t _capacity;
  std::mutex _mutex;
  std::condition_variable _returned;
  std::vector<std::unique_ptr<SqlConnection>> _idle;
  std::size_t _open = 0;
};

}  // namespace tickvale::syncd
