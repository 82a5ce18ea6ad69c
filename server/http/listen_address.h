#pragma once

#include <string>
#include <string_view>

namespace tickvale::syncd {

// Where the server listens: a host (a name, an IPv4 address or a bracketed IPv6 address) and a
// port, 0 for one the system picks.
struct ListenAddress {
  std::string host = "127.0.0.1";
  int port = 8787;

  // "HOST:PORT" or "[IPv6]:PORT"; throws std::invalid_argument.
  static ListenAddress parse(std::string_view text);
  std::string toUrl(bool tls = false) const;
};

}  // namespace tickvale::syncd
