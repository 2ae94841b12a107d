#pragma once

#include <cstdint>
#include <string>

#include "rooms/protocol/Value.h"

namespace kestrel::rooms {

// Reads a server message's parameters by type. A missing or mistyped required field marks the
// whole message bad (the client logs and drops it) and reads as an empty value.
class FieldReader {
public:
    explicit FieldReader(const Table& params) : params(params) {}

    std::int32_t Int32(std::uint8_t key);
    std::int32_t Int32Or(std::uint8_t key, std::int32_t fallback);
    std::int64_t Int64(std::uint8_t key);
    bool BoolOr(std::uint8_t key, bool fallback);
    const std::string& String(std::uint8_t key);
    std::string StringOr(std::uint8_t key, std::string fallback);
    const Table& TableAt(std::uint8_t key);
    const Array& ArrayAt(std::uint8_t key);
    Vec3 Vec3At(std::uint8_t key);
    Quat QuatAt(std::uint8_t key);
    bool Has(std::uint8_t key) const { return params.Find(TableKey(int{key})) != nullptr; }

    bool Ok() const { return ok; }

private:
    template <class T>
    const T* Get(std::uint8_t key, bool required);

    const Table& params;
    bool ok = true;
};

}  // namespace kestrel::rooms
