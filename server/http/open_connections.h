#pragma once

#include <boost/asio/ip/address.hpp>

#include <cstddef>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <mutex>
#include <optional>

namespace tickvale::syncd {

// A connection that a stopping server can ask to end once it has nothing left to answer.
class StoppableSession {
 public:
  virtual ~StoppableSession() = default;
  virtual void stopWhenIdle() = 0;
};

// The open connections, counted in all and per client address, so that neither one client nor
// all of them together can open more than the server is willing to hold.
class OpenConnections {
 public:
  using Address = boost::asio::ip::address;

  // One admitted connection; its place is given back when the slot is destroyed.
  class Slot {
   public:
    Slot(Slot&& other) noexcept;
    Slot& operator=(Slot&&) = delete;
    ~Slot();

    // The session that serves the connection, asked to stop when the server stops.
    void track(std::weak_ptr<StoppableSession> session);

   private:
    friend class OpenConnections;
    struct Entry {
      Address address;
      std::weak_ptr<StoppableSession> session;
    };
    Slot(OpenConnections& owner, std::list<Entry>::iterator entry);

    OpenConnections* _owner;
    std::list<Entry>::iterator _entry;
  };

  // 0 for maxPerAddress: no limit per address.
  OpenConnections(std::size_t maxConnections, std::size_t maxPerAddress);

  // None when the connection would pass a limit.
  std::optional<Slot> admit(const Address& address);
  // Asks every open session to stop when idle; onEmpty runs once no connection is open any more,
  // at once when none is.
  void stopAll(std::function<void()> onEmpty);

 private:
  void _release(std::list<Slot::Entry>::iterator entry);

  const std::size_t _maxConnections;
  const std::size_t _maxPerAddress;
  std::mutex _mutex;
  std::list<Slot::Entry> _entries;
  std::map<Address, std::size_t> _perAddress;
  bool _stopping = false;
  std::function<void()> _onEmpty;
};

}  // namespace tickvale::syncd
