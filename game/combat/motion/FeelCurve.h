#pragma once

#include <cstddef>
#include <initializer_list>
#include <vector>

namespace kestrel {

// A curve of (time, value) keys, linear between keys and held flat outside them.
class FeelCurve {
public:
    struct Key {
        float time;
        float value;
    };
    std::vector<Key> keys;

    FeelCurve() = default;
    FeelCurve(std::initializer_list<Key> k) : keys(k) {}

    float Evaluate(float time) const;
    // The time of the last key.
    float Duration() const { return keys.empty() ? 0.f : keys.back().time; }
};

}  // namespace kestrel
