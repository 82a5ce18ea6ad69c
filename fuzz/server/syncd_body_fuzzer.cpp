#include <cstddef>
#include <cstdint>
#include <string_view>

#include "protocol/bad_request.h"
#include "protocol/sync_request_body.h"

// A request body read as the server reads it; refusing the input is fine, anything else escaping
// (a crash, another exception, a hang or unbounded memory) is a finding. What is accepted keeps
// to the limits the parse promises.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using tickvale::syncd::SyncRequestBody;
  try {
    const SyncRequestBody body =
        SyncRequestBody::parse(std::string_view(reinterpret_cast<const char*>(data), size));
    if (body.cursor < 0 || body.changes.size() > SyncRequestBody::kMaxChanges) __builtin_trap();
  } catch (const tickvale::syncd::BadRequest&) {
  }
  return 0;
}
