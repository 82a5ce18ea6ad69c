/*
 * Hands out a slot for each admitted connection and takes its place back when the slot is
 * destroyed. Slots hold a plain pointer to their owner, which must outlive them.
 */
#include "http/open_connections.h"

#include <vector>

namespace tickvale::syncd {

OpenConnections::Slot::Slot(OpenConnections& owner, std::list<Entry>::iterator entry)
    : _owner(&owner), _entry(entry) {}

// The moved-from slot loses its owner, so the place is given back once.
OpenConnections::Slot::Slot(Slot&& other) noexcept
    : _owner(std::exchange(other._owner, nullptr)), _entry(other._entry) {}

OpenConnections::Slot::~Slot() {
  if (_owner != nullptr) _owner->_release(_entry);
}

void OpenConnections::Slot::track(std::weak_ptr<StoppableSession> session) {
  const std::lock_guard lock(_owner->_mutex);
  _entry->session = std::move(session);
}

OpenConnections::OpenConnections(std::size_t maxConnections, std::size_t maxPerAddress)
    : _maxConnections(maxConnections), _maxPerAddress(maxPerAddress) {}

std::optional<OpenConnections::Slot> OpenConnections::admit(const Address& address) {
  const std::lock_guard lock(_mutex);
  if (_stopping || _entries.size() >= _maxConnections) return std::nullopt;
  // The lookup may create a count of zero, but a refusal below needs at least one, so no empty
  // count stays behind.
  std::size_t& fromAddress = _perAddress[address];
  if (_maxPerAddress != 0 && fromAddress >= _maxPerAddress) return std::nullopt;
  ++fromAddress;
  return Slot(*this, _entries.insert(_entries.end(), Slot::Entry{address, {}}));
}

void OpenConnections::stopAll(std::function<void()> onEmpty) {
  std::vector<std::shared_ptr<StoppableSession>> sessions;
  bool noneOpen = false;
  {
    const std::lock_guard lock(_mutex);
    // From here on admit refuses, so the list can only shrink and stays empty once it is.
    _stopping = true;
    noneOpen = _entries.empty();
    if (!noneOpen) {
      _onEmpty = std::move(onEmpty);
      for (const Slot::Entry& entry : _entries) {
        if (auto session = entry.session.lock()) sessions.push_back(std::move(session));
      }
    }
  }
  if (noneOpen) onEmpty();
  // Outside the lock: the last reference to a session may go here, and its slot then takes it.
  for (const auto& session : sessions) session->stopWhenIdle();
}

void OpenConnections::_release(std::list<Slot::Entry>::iterator entry) {
  std::function<void()> onEmpty;
  {
    const std::lock_guard lock(_mutex);
    const auto count = _perAddress.find(entry->address);
    // Removing zero counts keeps the map to addresses with open connections.
    if (--count->second == 0) _perAddress.erase(count);
    _entries.erase(entry);
    // Taken out under the lock so that it runs once, and called after the lock is released.
    if (_entries.empty()) onEmpty = std::exchange(_onEmpty, nullptr);
  }
  if (onEmpty) onEmpty();
}

}  // namespace tickvale::syncd
