#pragma once

#include <algorithm>
#include <initializer_list>
#include <utility>
#include <vector>

namespace tickvale {

// An ordered map held as one array sorted by key. The maps on the channel are built once, in key
// order, and then only read: a node per entry, as std::map allocates, costs more to build and to
// free than the lookups ever save. Inserting or erasing in the middle moves the entries behind it,
// which suits the small maps built by hand. Keys must not be changed through an iterator.
template <typename Key, typename Mapped>
class FlatMap {
 public:
  using value_type = std::pair<Key, Mapped>;
  using Entries = std::vector<value_type>;
  using iterator = typename Entries::iterator;
  using const_iterator = typename Entries::const_iterator;
  using size_type = typename Entries::size_type;

  FlatMap() = default;
  FlatMap(std::initializer_list<value_type> entries) : FlatMap(Entries(entries)) {}
  // Entries in any order; of entries with equal keys the first stays, as std::map keeps it.
  explicit FlatMap(Entries entries) : _entries(std::move(entries)) {
    const auto notAbove = [](const value_type& a, const value_type& b) {
      return !(a.first < b.first);
    };
    // Nearly every map arrives in key order already: one pass confirms it.
    if (std::adjacent_find(_entries.begin(), _entries.end(), notAbove) == _entries.end()) return;
    std::stable_sort(_entries.begin(), _entries.end(),
                     [](const value_type& a, const value_type& b) { return a.first < b.first; });
    // Once sorted, an entry not above the one kept before it has the same key.
    _entries.erase(std::unique(_entries.begin(), _entries.end(), notAbove), _entries.end());
  }

  bool empty() const { return _entries.empty(); }
  size_type size() const { return _entries.size(); }

  iterator begin() { return _entries.begin(); }
  iterator end() { return _entries.end(); }
  const_iterator begin() const { return _entries.begin(); }
  const_iterator end() const { return _entries.end(); }

  const_iterator find(const Key& key) const {
    // Equality is cheaper to test than order (text keys of unequal length differ at a glance),
    // so a few entries are scanned rather than bisected.
    if (size() <= kScannedSize) {
      return std::find_if(begin(), end(),
                          [&key](const value_type& entry) { return entry.first == key; });
    }
    const const_iterator entry = lowerBound(key);
    return holds(entry, key) ? entry : end();
  }
  iterator find(const Key& key) { return toMutable(std::as_const(*this).find(key)); }
  bool contains(const Key& key) const { return find(key) != end(); }

  // Leaves an existing entry as it is.
  template <typename K, typename M>
  std::pair<iterator, bool> emplace(K&& key, M&& mapped) {
    Key k(std::forward<K>(key));
    const iterator entry = toMutable(lowerBound(k));
    if (holds(entry, k)) return {entry, false};
    return {_entries.emplace(entry, std::move(k), std::forward<M>(mapped)), true};
  }

  template <typename M>
  std::pair<iterator, bool> insert_or_assign(const Key& key, M&& mapped) {
    const iterator entry = toMutable(lowerBound(key));
    if (holds(entry, key)) {
      entry->second = std::forward<M>(mapped);
      return {entry, false};
    }
    return {_entries.emplace(entry, key, std::forward<M>(mapped)), true};
  }

  Mapped& operator[](const Key& key) { return emplace(key, Mapped()).first->second; }

  size_type erase(const Key& key) {
    const const_iterator entry = find(key);
    if (entry == end()) return 0;
    _entries.erase(entry);
    return 1;
  }

  friend bool operator==(const FlatMap& a, const FlatMap& b) { return a._entries == b._entries; }

 private:
  static constexpr size_type kScannedSize = 8;

  const_iterator lowerBound(const Key& key) const {
    return std::lower_bound(begin(), end(), key,
                            [](const value_type& entry, const Key& k) { return entry.first < k; });
  }
  // Whether entry, found by lowerBound, is the one under key.
  bool holds(const_iterator entry, const Key& key) const {
    return entry != end() && !(key < entry->first);
  }
  iterator toMutable(const_iterator entry) {
    return _entries.begin() + (entry - _entries.cbegin());
  }

  Entries _entries;
};

}  // namespace tickvale
