#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace kestrel::engine {

// 64-bit FNV-1a over bytes fed in order; good enough to key caches and catch damaged files.
class ContentHash {
public:
    void Add(const void* bytes, size_t size) {
        auto* p = static_cast<const uint8_t*>(bytes);
        for (size_t i = 0; i < size; ++i) {
            value ^= p[i];
            value *= 0x100000001b3ull;
        }
    }
    template <class T>
    void AddValue(const T& v) {
        Add(&v, sizeof v);
    }
    template <class T>
    void AddVector(const std::vector<T>& v) {
        AddValue(static_cast<uint64_t>(v.size()));
        if (!v.empty()) Add(v.data(), v.size() * sizeof(T));
    }
    uint64_t Value() const { return value; }

private:
    uint64_t value = 0xcbf29ce484222325ull;
};

}  // namespace kestrel::engine
