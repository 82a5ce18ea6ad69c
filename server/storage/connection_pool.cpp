/*
 * Lends SQL connections up to a fixed capacity. _open counts the idle ones, the leased ones and
 * those still being opened; a Lease hands its connection back when destroyed, and _open falls if
 * that connection is missing or unusable.
 */
#include "storage/connection_pool.h"

namespace tickvale::syncd {

ConnectionPool::Lease::Lease(ConnectionPool& pool, std::unique_ptr<SqlConnection> connection)
    : _pool(pool), _connection(std::move(connection)) {}

ConnectionPool::Lease::~Lease() { _pool._giveBack(std::move(_connection)); }

ConnectionPool::ConnectionPool(Factory factory, std::size_t capacity)
    : _factory(std::move(factory)), _capacity(capacity) {}

ConnectionPool::Lease ConnectionPool::lease() {
  std::unique_lock lock(_mutex);
  _returned.wait(lock, [this] { return !_idle.empty() || _open < _capacity; });
  if (!_idle.empty()) {
    std::unique_ptr<SqlConnection> connection = std::move(_idle.back());
    _idle.pop_back();
    return Lease(*this, std::move(connection));
  }
  // The place is counted before the lock is released, so other threads cannot exceed the capacity
  // while the factory runs, nor do they wait for it.
  ++_open;
  lock.unlock();
  try {
    return Lease(*this, _factory());
  } catch (...) {
    _giveBack(nullptr);
    throw;
  }
}

void ConnectionPool::_giveBack(std::unique_ptr<SqlConnection> connection) {
  {
    const std::lock_guard lock(_mutex);
    if (connection && connection->isUsable()) {
      _idle.push_back(std::move(connection));
    } else {
      --_open;
    }
  }
  _returned.notify_one();
}

void ConnectionPool::_reopen(Lease& lease) {
  std::vector<std::unique_ptr<SqlConnection>> stale;
  {
    const std::lock_guard lock(_mutex);
    stale.swap(_idle);
    // The lease's own connection is not in _idle, so its place stays counted while it is replaced.
    _open -= stale.size();
  }
  stale.clear();
  lease._connection.reset();
  // Should this throw, the lease holds no connection and gives its place back when it ends.
  lease._connection = _factory();
}

}  // namespace tickvale::syncd
