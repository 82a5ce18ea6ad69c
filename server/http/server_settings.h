#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>

#include "http/listen_address.h"

namespace tickvale::syncd {

// A certificate chain and its private key, both PEM files.
struct TlsFiles {
  std::filesystem::path certificateChain;
  std::filesystem::path privateKey;
};

struct ServerSettings {
  ListenAddress listen;
  // Exchanges run at once; as many database connections are kept.
  std::size_t threads = 16;
  bool openRegistration = false;
  std::size_t maxConnections = 10'000;
  // 0: no limit, for a server that sees every client through one reverse proxy.
  std::size_t maxConnectionsPerAddress = 64;
  // HTTPS instead of plain HTTP.
  std::optional<TlsFiles> tls{};
};

}  // namespace tickvale::syncd
