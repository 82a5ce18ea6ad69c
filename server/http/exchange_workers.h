#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace tickvale::syncd {

// The threads that parse request bodies and talk to the database, apart from the threads that
// read and write connections, so that slow clients never hold one. The queue is bounded: when it
// is full the request is answered "busy" at once rather than left to wait behind thousands.
class ExchangeWorkers {
 public:
  ExchangeWorkers(std::size_t threads, std::size_t queueCapacity);
  ExchangeWorkers(const ExchangeWorkers&) = delete;
  ExchangeWorkers& operator=(const ExchangeWorkers&) = delete;
  ~ExchangeWorkers();

  // Starts the threads, which inherit the calling thread's blocked signals.
  void start();
  // False when the queue is full or the workers have finished.
  bool trySubmit(std::function<void()> task);
  // Drops what is still queued, lets the tasks under way end and joins the threads.
  void finish();

 private:
  void _work();

  const std::size_t _threadCount;
  const std::size_t _capacity;
  std::mutex _mutex;
  std::condition_variable _queued;
  std::deque<std::function<void()>> _queue;
  bool _finished = false;
  std::vector<std::thread> _threads;
};

}  // namespace tickvale::syncd
