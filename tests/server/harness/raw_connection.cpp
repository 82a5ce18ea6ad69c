/*
 * A plain blocking TCP client for sending the server arbitrary bytes and watching how it answers
 * or hangs up. The constructor connects or leaves _fd at -1, and the other methods check
 * isConnected() before they touch the socket. Socket time-outs bound each blocking send and
 * receive, so a silent server cannot hang a test.
 */
#include "raw_connection.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>

namespace tickvale::syncd::testing {

namespace {

sockaddr_in loopback(int port, const char* address) {
  sockaddr_in socketAddress{};
  socketAddress.sin_family = AF_INET;
  socketAddress.sin_port = htons(static_cast<std::uint16_t>(port));
  ::inet_pton(AF_INET, address, &socketAddress.sin_addr);
  return socketAddress;
}

}  // namespace

RawConnection::RawConnection(int port, const char* source)
    : _fd(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
  const timeval timeout{.tv_sec = 10, .tv_usec = 0};
  ::setsockopt(_fd, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
  ::setsockopt(_fd, SOL_SOCKET, SO_SNDTIMEO, &timeout, sizeof timeout);
  const sockaddr_in from = loopback(0, source != nullptr ? source : "127.0.0.1");
  const sockaddr_in to = loopback(port, "127.0.0.1");
  if ((source != nullptr &&
       ::bind(_fd, reinterpret_cast<const sockaddr*>(&from), sizeof from) != 0) ||
      ::connect(_fd, reinterpret_cast<const sockaddr*>(&to), sizeof to) != 0) {
    ::close(_fd);
    _fd = -1;
  }
}

RawConnection::~RawConnection() {
  if (_fd >= 0) ::close(_fd);
}

bool RawConnection::send(const std::string& bytes) {
  // MSG_NOSIGNAL turns a write to a closed connection into an error instead of a SIGPIPE that
  // would end the test program. A partial send gives false too.
  return isConnected() && ::send(_fd, bytes.data(), bytes.size(), MSG_NOSIGNAL) ==
                              static_cast<ssize_t>(bytes.size());
}

// Makes one read; an empty result may mean a close, an error or ten seconds of silence.
std::string RawConnection::receive() {
  char buffer[4096];
  const ssize_t n = isConnected() ? ::recv(_fd, buffer, sizeof buffer, 0) : 0;
  return n > 0 ? std::string(buffer, n) : std::string();
}

std::string RawConnection::receiveAll() {
  std::string received;
  char buffer[4096];
  for (ssize_t n; isConnected() && (n = ::recv(_fd, buffer, sizeof buffer, 0)) > 0;) {
    received.append(buffer, n);
  }
  return received;
}

bool RawConnection::closedWithin(std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  char buffer[4096];
  while (isConnected()) {
    // Rounded up, so 0.4 ms left still polls for 1 ms rather than giving up early.
    const auto left =
        std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    pollfd readable{.fd = _fd, .events = POLLIN, .revents = 0};
    if (left.count() <= 0 || ::poll(&readable, 1, int(left.count())) <= 0) return false;
    // Bytes that arrive are dropped and the wait goes on towards the same deadline. MSG_DONTWAIT
    // keeps a false wake-up from blocking past it; EAGAIN then just polls again, while other
    // errors, such as a reset, count as closed.
    const ssize_t n = ::recv(_fd, buffer, sizeof buffer, MSG_DONTWAIT);
    if (n == 0 || (n < 0 && errno != EAGAIN)) return true;
  }
  return true;
}

}  // namespace tickvale::syncd::testing
