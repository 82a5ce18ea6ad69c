/*
 * Converts between the HOST:PORT text and its two parts, dropping the brackets of an IPv6 host on
 * the way in and restoring them in the URL.
 */
#include "http/listen_address.h"

#include <charconv>
#include <stdexcept>

namespace tickvale::syncd {

ListenAddress ListenAddress::parse(std::string_view text) {
  // The last colon is the separator, since an IPv6 host has its own: "[::1]:8787" gives ::1 and
  // 8787.
  const auto colon = text.rfind(':');
  if (colon == std::string_view::npos || colon == 0) {
    throw std::invalid_argument("expected HOST:PORT");
  }
  std::string_view host = text.substr(0, colon);
  if (host.front() == '[' && host.back() == ']') host = host.substr(1, host.size() - 2);
  const std::string_view portText = text.substr(colon + 1);
  int port = -1;
  const auto [end, error] = std::from_chars(portText.begin(), portText.end(), port);
  // The host is tested again because "[]:80" is empty once its brackets are gone.
  if (error != std::errc() || end != portText.end() || port < 0 || port > 65535 || host.empty()) {
    throw std::invalid_argument("expected HOST:PORT with a port from 0 to 65535");
  }
  return ListenAddress{.host = std::string(host), .port = port};
}

std::string ListenAddress::toUrl(bool tls) const {
  const bool ipv6 = host.find(':') != std::string::npos;
  return (tls ? "https://" : "http://") + (ipv6 ? "[" + host + "]" : host) + ":" +
         std::to_string(port);
}

}  // namespace tickvale::syncd
