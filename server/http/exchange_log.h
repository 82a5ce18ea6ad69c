#pragma once

#include <chrono>
#include <cstddef>
#include <string>

namespace tickvale::syncd {

// What the log keeps of one exchange: never a key, never a reminder's content.
struct ExchangeRecord {
  // AccountKey::logTag(), or "-" when the request carried no key.
  std::string account = "-";
  std::size_t changes = 0;
  std::size_t applied = 0;
  std::size_t rejected = 0;
  std::size_t items = 0;
  int status = 0;
  std::chrono::steady_clock::duration duration{};
};

// Writes one line per exchange to a file descriptor (the journal reads stderr), each line in a
// single write so lines of concurrent exchanges never interleave.
class ExchangeLog {
 public:
  explicit ExchangeLog(int fd) : _fd(fd) {}

  void exchange(const ExchangeRecord& record) const;
  // A line of the server's own, such as start and stop.
  void note(const std::string& text) const;

 private:
  int _fd;
};

}  // namespace tickvale::syncd
