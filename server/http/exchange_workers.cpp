/*
 * Runs submitted tasks on a fixed set of threads fed from one bounded queue, whose state is shared
 * under a single mutex.
 */
#include "http/exchange_workers.h"

namespace tickvale::syncd {

ExchangeWorkers::ExchangeWorkers(std::size_t threads, std::size_t queueCapacity)
    : _threadCount(threads), _capacity(queueCapacity) {}

void ExchangeWorkers::start() {
  _threads.reserve(_threadCount);
  for (std::size_t i = 0; i < _threadCount; ++i) _threads.emplace_back([this] { _work(); });
}

ExchangeWorkers::~ExchangeWorkers() { finish(); }

bool ExchangeWorkers::trySubmit(std::function<void()> task) {
  {
    const std::lock_guard lock(_mutex);
    if (_finished || _queue.size() >= _capacity) return false;
    _queue.push_back(std::move(task));
  }
  _queued.notify_one();
  return true;
}

void ExchangeWorkers::finish() {
  // Declared outside the lock so that the dropped tasks, and whatever they keep alive, are
  // destroyed after the mutex is released and the threads have ended.
  std::deque<std::function<void()>> dropped;
  {
    const std::lock_guard lock(_mutex);
    _finished = true;
    dropped.swap(_queue);
  }
  _queued.notify_all();
  for (std::thread& thread : _threads) {
    // The check lets the destructor call finish again after an explicit call.
    if (thread.joinable()) thread.join();
  }
}

void ExchangeWorkers::_work() {
  for (;;) {
    std::function<void()> task;
    {
      std::unique_lock lock(_mutex);
      _queued.wait(lock, [this] { return _finished || !_queue.empty(); });
      // An empty queue after the wait can only mean that the workers have finished.
      if (_queue.empty()) return;
      task = std::move(_queue.front());
      _queue.pop_front();
    }
    task();
  }
}

}  // namespace tickvale::syncd
