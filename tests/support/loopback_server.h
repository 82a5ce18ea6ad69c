#pragma once

#include <QString>

#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace tickvale::testing {

// A cpp-httplib server on 127.0.0.1 run on its own thread for the life of a test. Handlers that
// stall wait in waitForRelease(), which the destructor ends, and never longer than a few seconds.
class LoopbackServer {
 public:
  LoopbackServer() {
    _server.set_keep_alive_timeout(1);
    _port = _server.bind_to_any_port("127.0.0.1");
    _thread = std::thread([this] { _server.listen_after_bind(); });
    for (int i = 0; i < 500 && !_server.is_running(); ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
  }

  ~LoopbackServer() {
    release();
    _server.stop();
    _thread.join();
  }

  httplib::Server& http() { return _server; }
  QString origin() const { return QStringLiteral("http://127.0.0.1:%1").arg(_port); }

  void waitForRelease() {
    std::unique_lock lock(_mutex);
    _releasedChanged.wait_for(lock, std::chrono::seconds(5), [this] { return _released; });
  }

  void release() {
    {
      const std::lock_guard lock(_mutex);
      _released = true;
    }
    _releasedChanged.notify_all();
  }

 private:
  httplib::Server _server;
  int _port = 0;
  std::thread _thread;
  std::mutex _mutex;
  std::condition_variable _releasedChanged;
  bool _released = false;
};

}  // namespace tickvale::testing
