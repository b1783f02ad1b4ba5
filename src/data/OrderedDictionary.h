#pragma once
// A dictionary that enumerates in insertion order; replacing the value of a key keeps its
// place. The data tables rely on that order (level joins, trail lookups, the editor's save).
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/core/Log.h"

template <class K, class V>
class OrderedDictionary {
public:
    using Entry = std::pair<K, V>;
    using const_iterator = typename std::vector<Entry>::const_iterator;

    /// Adds (key, value) unless the key is there; false (and nothing changed) when it is.
    bool TryAdd(const K& key, V value) {
        if (index_.count(key)) return false;
        index_.emplace(key, entries_.size());
        entries_.emplace_back(key, std::move(value));
        return true;
    }
    /// As TryAdd, with the dictionary's error text for a repeated key.
    bool Add(const K& key, V value, std::string* error) {
        if (TryAdd(key, std::move(value))) return true;
        if (error) *error = eng::Cat("An item with the same key has already been added. Key: ", key);
        return false;
    }
    /// Replaces the value held under `key` in place, or appends the pair.
    void Set(const K& key, V value) {
        if (V* v = Find(key)) *v = std::move(value);
        else TryAdd(key, std::move(value));
    }
    V* Find(const K& key) {
        auto it = index_.find(key);
        return it == index_.end() ? nullptr : &entries_[it->second].second;
    }
    const V* Find(const K& key) const {
        auto it = index_.find(key);
        return it == index_.end() ? nullptr : &entries_[it->second].second;
    }
    bool ContainsKey(const K& key) const { return index_.count(key) != 0; }
    bool Remove(const K& key) {
        auto it = index_.find(key);
        if (it == index_.end()) return false;
        std::size_t pos = it->second;
        index_.erase(it);
        entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(pos));
        for (std::size_t i = pos; i < entries_.size(); ++i) index_[entries_[i].first] = i;
        return true;
    }
    void Clear() {
        entries_.clear();
        index_.clear();
    }
    std::size_t Count() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    /// The i-th entry in enumeration order.
    const Entry& EntryAt(std::size_t i) const { return entries_.at(i); }
    const_iterator begin() const { return entries_.begin(); }
    const_iterator end() const { return entries_.end(); }

private:
    std::vector<Entry> entries_;
    std::unordered_map<K, std::size_t> index_;
};
