#include <QByteArray>

#include <cstddef>
#include <cstdint>

#include "core/sync/sync_failure.h"
#include "core/sync/sync_reply.h"

// Every part of a reply is read the way a cycle reads it; refusing the input is fine, anything
// else escaping (a crash, another exception, a hang or unbounded memory) is a finding.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const QByteArray body(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  try {
    const tickvale::SyncReply reply = tickvale::SyncReply::parse(body);
    reply.cursor();
    reply.acknowledged();
    reply.items();
  } catch (const tickvale::SyncFailure&) {
  }
  tickvale::SyncFailure::forStatus(401, body);
  return 0;
}
