/*
 * Formats the record of an exchange into one text line and writes it, like the server's own notes,
 * to the descriptor.
 */
#include "http/exchange_log.h"

#include <unistd.h>

#include <cstdio>

namespace tickvale::syncd {

void ExchangeLog::exchange(const ExchangeRecord& record) const {
  const double ms = std::chrono::duration<double, std::milli>(record.duration).count();
  char line[256];
  const int length = std::snprintf(
      line, sizeof line,
      "exchange account=%s changes=%zu applied=%zu rejected=%zu items=%zu status=%d ms=%.2f\n",
      record.account.c_str(), record.changes, record.applied, record.rejected, record.items,
      record.status, ms);
  // snprintf returns the length the full line would have had: for 300 only the 255 characters in
  // the buffer are taken, and note() restores the newline that was cut off.
  if (length > 0) note(std::string(line, std::min<std::size_t>(length, sizeof line - 1)));
}

void ExchangeLog::note(const std::string& text) const {
  const std::string line = text.ends_with('\n') ? text : text + '\n';
  // A log that cannot be written must not stop the exchanges.
  [[maybe_unused]] const ssize_t written = ::write(_fd, line.data(), line.size());
}

}  // namespace tickvale::syncd
