// A small map that remembers insertion order, for the configuration tables.
//
// The tables are iterated in file order by many consumers (tips, the board,
// trash generation, item pools), and effect cells are applied in the order
// they were written, so neither can use std::map or std::unordered_map alone.
// Setting a key that is already present replaces its value in place, which is
// exactly how a repeated row key behaves in a table: the later row wins, the
// first position stays.
//
// Depends on the standard library only.
#pragma once

#include <cstddef>
#include <unordered_map>
#include <utility>
#include <vector>

template <class Key, class Value>
class OrderedMap {
 public:
  using value_type = std::pair<Key, Value>;
  using const_iterator = typename std::vector<value_type>::const_iterator;
  using iterator = typename std::vector<value_type>::iterator;

  // The value for `key`, created (default) at the end when absent.
  Value& operator[](const Key& key) {
    auto found = index_.find(key);
    if (found != index_.end()) return entries_[found->second].second;
    index_.emplace(key, entries_.size());
    entries_.emplace_back(key, Value{});
    return entries_.back().second;
  }

  // Replaces the value of an existing key where it stands, or appends.
  void insert_or_assign(const Key& key, Value value) { (*this)[key] = std::move(value); }

  const Value* Find(const Key& key) const {
    auto found = index_.find(key);
    return found == index_.end() ? nullptr : &entries_[found->second].second;
  }
  Value* Find(const Key& key) {
    auto found = index_.find(key);
    return found == index_.end() ? nullptr : &entries_[found->second].second;
  }

  bool contains(const Key& key) const { return index_.count(key) != 0; }
  size_t count(const Key& key) const { return index_.count(key); }
  size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }
  void clear() {
    entries_.clear();
    index_.clear();
  }
  void reserve(size_t n) {
    entries_.reserve(n);
    index_.reserve(n);
  }

  const_iterator begin() const { return entries_.begin(); }
  const_iterator end() const { return entries_.end(); }
  iterator begin() { return entries_.begin(); }
  iterator end() { return entries_.end(); }

  bool operator==(const OrderedMap& other) const { return entries_ == other.entries_; }

 private:
  std::vector<value_type> entries_;
  std::unordered_map<Key, size_t> index_;
};
