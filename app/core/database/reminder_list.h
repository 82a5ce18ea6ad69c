#pragma once

#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

#include "core/models/reminder.h"

namespace tickvale {

// One of the store's lists, in its own order. Immutable and shared: copying it copies a pointer,
// and a later change of the store makes a new list instead of altering this one.
class ReminderList {
 public:
  ReminderList() : _items(std::make_shared<const std::vector<Reminder>>()) {}
  explicit ReminderList(std::vector<Reminder> items)
      : _items(std::make_shared<const std::vector<Reminder>>(std::move(items))) {}

  const std::vector<Reminder>& items() const { return *_items; }
  operator const std::vector<Reminder>&() const { return *_items; }

  std::size_t size() const { return _items->size(); }
  bool empty() const { return _items->empty(); }
  const Reminder& operator[](std::size_t index) const { return (*_items)[index]; }
  const Reminder& at(std::size_t index) const { return _items->at(index); }
  auto begin() const { return _items->begin(); }
  auto end() const { return _items->end(); }

  bool operator==(const ReminderList& other) const { return items() == other.items(); }

 private:
  std::shared_ptr<const std::vector<Reminder>> _items;
};

}  // namespace tickvale
