#pragma once
// A map that remembers the order in which keys were first inserted and iterates in
// that order, with hashed lookup. Screens rely on it: catalogue indexes are listed in
// the order the server sent them, and stable sorts keep that order for equal keys.
// Inserting with a key that is already present never moves the entry.

#include <compare>
#include <cstddef>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <stdexcept>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

namespace engine {

template <class Key, class Value, class Hash = std::hash<Key>> class OrderedMap {
    using Storage = std::unordered_map<Key, Value, Hash>;

public:
    using key_type = Key;
    using mapped_type = Value;
    using value_type = typename Storage::value_type; // std::pair<const Key, Value>

    // Iterates the entries in insertion order. The element nodes of the hash map never
    // move, so the order list can point at them.
    template <bool Const> class Iterator {
    public:
        using value_type = typename OrderedMap::value_type;
        using iterator_category = std::random_access_iterator_tag;
        using difference_type = std::ptrdiff_t;
        using reference = std::conditional_t<Const, const value_type&, value_type&>;
        using pointer = std::conditional_t<Const, const value_type*, value_type*>;

    private:
        using Base = typename std::vector<value_type*>::const_iterator;

    public:
        Iterator() = default;
        explicit Iterator(Base base) : base_(base) {}
        operator Iterator<true>() const { return Iterator<true>(base_); }

        reference operator*() const { return **base_; }
        pointer operator->() const { return *base_; }
        Iterator& operator++() {
            ++base_;
            return *this;
        }
        Iterator operator++(int) { return Iterator(base_++); }
        Iterator& operator--() {
            --base_;
            return *this;
        }
        Iterator operator--(int) { return Iterator(base_--); }
        Iterator& operator+=(difference_type n) {
            base_ += n;
            return *this;
        }
        Iterator operator+(difference_type n) const { return Iterator(base_ + n); }
        Iterator operator-(difference_type n) const { return Iterator(base_ - n); }
        difference_type operator-(const Iterator& other) const { return base_ - other.base_; }
        reference operator[](difference_type n) const { return *base_[n]; }
        bool operator==(const Iterator& other) const { return base_ == other.base_; }
        auto operator<=>(const Iterator& other) const { return base_ <=> other.base_; }

    private:
        Base base_{};
    };
    using iterator = Iterator<false>;
    using const_iterator = Iterator<true>;

    OrderedMap() = default;
    OrderedMap(std::initializer_list<std::pair<Key, Value>> entries) {
        for (const auto& [key, value] : entries)
            try_emplace(key, value);
    }
    OrderedMap(const OrderedMap& other) { CopyFrom(other); }
    OrderedMap& operator=(const OrderedMap& other) {
        if (this != &other) {
            clear();
            CopyFrom(other);
        }
        return *this;
    }
    // Moving hands the nodes over unchanged, so the order list stays valid.
    OrderedMap(OrderedMap&&) = default;
    OrderedMap& operator=(OrderedMap&&) = default;

    std::size_t size() const { return order_.size(); }
    bool empty() const { return order_.empty(); }

    iterator begin() { return iterator(order_.cbegin()); }
    iterator end() { return iterator(order_.cend()); }
    const_iterator begin() const { return const_iterator(order_.cbegin()); }
    const_iterator end() const { return const_iterator(order_.cend()); }

    bool contains(const Key& key) const { return map_.contains(key); }

    Value* find(const Key& key) {
        auto it = map_.find(key);
        return it == map_.end() ? nullptr : &it->second;
    }
    const Value* find(const Key& key) const {
        auto it = map_.find(key);
        return it == map_.end() ? nullptr : &it->second;
    }

    Value& at(const Key& key) {
        if (Value* value = find(key))
            return *value;
        throw std::out_of_range("OrderedMap::at: no such key");
    }
    const Value& at(const Key& key) const {
        if (const Value* value = find(key))
            return *value;
        throw std::out_of_range("OrderedMap::at: no such key");
    }

    // Adds `key` with a value built from `args` unless the key is present; returns the
    // entry and whether it was added.
    template <class... Args> std::pair<Value*, bool> try_emplace(const Key& key, Args&&... args) {
        auto [it, added] = map_.try_emplace(key, std::forward<Args>(args)...);
        if (added)
            Remember(*it);
        return {&it->second, added};
    }
    template <class... Args> std::pair<Value*, bool> try_emplace(Key&& key, Args&&... args) {
        auto [it, added] = map_.try_emplace(std::move(key), std::forward<Args>(args)...);
        if (added)
            Remember(*it);
        return {&it->second, added};
    }

    // The value under `key`, added (default-built, at the end) when absent.
    Value& operator[](const Key& key) { return *try_emplace(key).first; }

    // Replaces the value of a present key in place, or adds the key at the end.
    template <class V> Value& insert_or_assign(const Key& key, V&& value) {
        auto [entry, added] = try_emplace(key, std::forward<V>(value));
        if (!added)
            *entry = std::forward<V>(value);
        return *entry;
    }

    // Removes `key`; the others keep their order. Linear in the size of the map.
    bool erase(const Key& key) {
        auto it = map_.find(key);
        if (it == map_.end())
            return false;
        std::erase(order_, &*it);
        map_.erase(it);
        return true;
    }

    void clear() {
        order_.clear();
        map_.clear();
    }

    void reserve(std::size_t count) {
        map_.reserve(count);
        order_.reserve(count);
    }

private:
    void Remember(value_type& entry) {
        try {
            order_.push_back(&entry);
        } catch (...) {
            map_.erase(entry.first);
            throw;
        }
    }

    void CopyFrom(const OrderedMap& other) {
        reserve(other.size());
        for (const auto& [key, value] : other)
            try_emplace(key, value);
    }

    Storage map_;
    std::vector<value_type*> order_;
};

} // namespace engine
