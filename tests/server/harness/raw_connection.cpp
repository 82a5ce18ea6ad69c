/*
 * Opens a blocking TCP socket to the loopback address in the constructor, then writes and reads
 * raw bytes on it. A failed connect leaves the descriptor at -1, which the other methods check
 * first.
 */
#include "raw_connection.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdint>

namespace tickvale::syncd::testing {

RawConnection::RawConnection(int port) : _fd(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<std::uint16_t>(port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  const timeval timeout{.tv_sec = 10, .tv_usec = 0};
  ::setsockopt(_fd, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
  if (::connect(_fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
    ::close(_fd);
    _fd = -1;
  }
}

RawConnection::~RawConnection() {
  if (_fd >= 0) ::close(_fd);
}

bool RawConnection::send(const std::string& bytes) {
  // MSG_NOSIGNAL turns a write to a closed peer into an error result; a SIGPIPE would end the
  // whole test program.
  return isConnected() && ::send(_fd, bytes.data(), bytes.size(), MSG_NOSIGNAL) ==
                              static_cast<ssize_t>(bytes.size());
}

std::string RawConnection::receiveAll() {
  std::string received;
  char buffer[4096];
  // A receive timeout gives -1 and ends the loop as a close does, so the caller gets what had
  // arrived by then.
  for (ssize_t n; isConnected() && (n = ::recv(_fd, buffer, sizeof buffer, 0)) > 0;) {
    received.append(buffer, n);
  }
  return received;
}

}  // namespace tickvale::syncd::testing
