#pragma once

#include <string>

namespace tickvale::syncd::testing {

// A TCP connection to 127.0.0.1 that sends exactly the bytes it is given, for requests no HTTP
// client would send, or would send in one piece. Reads wait at most 10 s.
class RawConnection {
 public:
  explicit RawConnection(int port);
  RawConnection(const RawConnection&) = delete;
  RawConnection& operator=(const RawConnection&) = delete;
  ~RawConnection();

  bool isConnected() const { return _fd >= 0; }
  // False when not every byte could be sent.
  bool send(const std::string& bytes);
  // Everything until the server closes the connection.
  std::string receiveAll();

 private:
  int _fd = -1;
};

}  // namespace tickvale::syncd::testing
