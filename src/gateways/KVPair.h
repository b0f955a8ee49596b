#pragma once

#include <utility>

namespace Game {

// A key fixed at construction and a value that can be replaced.
template <class K, class V>
class KVPair {
public:
    KVPair(K key, V value) : key_(std::move(key)), value_(std::move(value)) {}

    const K& Key() const { return key_; }
    const V& Value() const { return value_; }
    void SetValue(V value) { value_ = std::move(value); }

private:
    K key_;
    V value_;
};

}  // namespace Game
