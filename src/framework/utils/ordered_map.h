/*
 * Keeps key-value pairs in a linked list and finds them by comparing keys from the front. New keys
 * go to the end, and writing to an existing key leaves its position alone. Access by key goes
 * through find, so Key needs only equality, neither a hash nor an ordering.
 */
#pragma once

#include <algorithm>
#include <initializer_list>
#include <list>
#include <stdexcept>
#include <utility>

namespace Tovrin::Framework {

/// A small map that iterates in insertion order, with the standard maps' interface. Lookups are linear; references to
/// its values stay valid while other entries come and go.
template <class Key, class Value>
class OrderedMap {
public:
    using key_type = Key;
    using mapped_type = Value;
    using value_type = std::pair<Key, Value>;
    using iterator = typename std::list<value_type>::iterator;
    using const_iterator = typename std::list<value_type>::const_iterator;

    OrderedMap() = default;
    // Copies the entries without comparing keys, so they must be distinct; find would reach only
    // the first of two equal ones.
    OrderedMap(std::initializer_list<value_type> entries) : entries_(entries) {}

    // The key in each pair is not const here, so callers must take care not to change it into one
    // already present.
    iterator begin() { return entries_.begin(); }
    iterator end() { return entries_.end(); }
    const_iterator begin() const { return entries_.begin(); }
    const_iterator end() const { return entries_.end(); }
    size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }

    iterator find(const Key& key) { return std::ranges::find(entries_, key, &value_type::first); }
    const_iterator find(const Key& key) const { return std::ranges::find(entries_, key, &value_type::first); }
    bool contains(const Key& key) const { return find(key) != end(); }

    // The cast is sound because this overload runs only on a map that is not const.
    Value& at(const Key& key) { return const_cast<Value&>(std::as_const(*this).at(key)); }
    const Value& at(const Key& key) const {
        const auto found = find(key);
        if (found == end()) throw std::out_of_range("OrderedMap has no such key");
        return found->second;
    }

    Value& operator[](const Key& key) {
        const auto found = find(key);
        // A missing key is added with an empty Value, so reading through this operator can grow
        // the map.
        return found != end() ? found->second : entries_.emplace_back(key, Value{}).second;
    }

    /// Adds the entry unless the key is taken.
    std::pair<iterator, bool> emplace(const Key& key, Value value) {
        if (const auto found = find(key); found != end()) return {found, false};
        return {entries_.emplace(end(), key, std::move(value)), true};
    }

    size_t erase(const Key& key) {
        // Returns the number removed, 0 when the key is absent.
        return entries_.remove_if([&](const value_type& entry) { return entry.first == key; });
    }
    iterator erase(const_iterator position) { return entries_.erase(position); }
    void clear() { entries_.clear(); }

    // Compares the lists in order, so the same entries inserted in another order make unequal
    // maps.
    bool operator==(const OrderedMap&) const = default;

private:
    std::list<value_type> entries_;
};

}  // namespace Tovrin::Framework
