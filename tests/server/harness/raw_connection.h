#pragma once

#include <chrono>
#include <string>

namespace tickvale::syncd::testing {

// A TCP connection to 127.0.0.1 that sends exactly the bytes it is given, for requests no HTTP
// client would send, or would send in one piece. Reads and sends wait at most 10 s.
class RawConnection {
 public:
  // From another loopback address than 127.0.0.1 when source is given (any of 127.0.0.0/8), as
  // if from another client.
  explicit RawConnection(int port, const char* source = nullptr);
  RawConnection(const RawConnection&) = delete;
  RawConnection& operator=(const RawConnection&) = delete;
  ~RawConnection();

  bool isConnected() const { return _fd >= 0; }
  // False when not every byte could be sent.
  bool send(const std::string& bytes);
  // What one read returns: a short reply whole, a longer one's beginning.
  std::string receive();
  // Everything until the server closes the connection.
  std::string receiveAll();
  // Whether the server closed the connection within timeout, discarding what it sent before.
  bool closedWithin(std::chrono::milliseconds timeout);

 private:
  int _fd = -1;
};

}  // namespace tickvale::syncd::testing
