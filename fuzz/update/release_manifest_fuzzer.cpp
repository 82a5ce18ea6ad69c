#include <QByteArray>

#include <cstddef>
#include <cstdint>

#include "core/update/release_package.h"
#include "core/update/update_exception.h"
#include "release_signer.h"

namespace {

using tickvale::ReleaseSigner;
using tickvale::UpdateConfig;

// A fixed throwaway key, so that inputs in the corpus stay meaningful between runs.
const ReleaseSigner& signer() {
  static const ReleaseSigner key =
      ReleaseSigner::fromPrivateKeyText("Jz9zG2yOa0yJ3Tq8Qm0JxH9JvK5Qm3pX4b7c8d9e0f0=");
  return key;
}

}  // namespace

// The first byte picks the layer: a whole manifest (which rarely gets past the signature) or a
// payload that is signed here first, so the field rules see every input too.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  static const UpdateConfig config{.origin = "https://releases.example.test",
                                   .publicKey = signer().publicKey(),
                                   .platform = "linux",
                                   .installedVersion = "1.4.0",
                                   .installedBuild = "20"};
  const QByteArray input(reinterpret_cast<const char*>(data + 1), static_cast<qsizetype>(size - 1));
  try {
    tickvale::ReleasePackage::verify((data[0] & 1) ? signer().manifest(input) : input, config);
  } catch (const tickvale::UpdateException&) {
  }
  return 0;
}
