#pragma once

#include <cstdint>
#include <optional>

#include "rooms/protocol/Quat.h"
#include "rooms/protocol/Vec3.h"

namespace kestrel::rooms {

// No turn: w dropped, the others at the middle of their range.
inline constexpr std::uint32_t kPackedIdentity = 3u << 30 | 511u << 20 | 511u << 10 | 511u;

// One networked object's transform in the wire's compact form (tag kPose), about a third of the
// floats' size: which of its owner's objects (the serial, the low 16 bits of the network id; the
// owner is the message's sender), the owner's clock in ms, the position in 1/256 m and the
// rotation as the "smallest three" in 32 bits. Integers only, so it decodes and encodes exactly.
struct PackedPose {
    std::uint16_t serial = 0;
    std::int32_t timeMs = 0;
    std::int32_t x = 0;  // 1/256 m, each within +-kMaxPoseUnits
    std::int32_t y = 0;
    std::int32_t z = 0;
    // Bits 30-31: which component (x y z w) was dropped, the largest, taken positive; then the
    // other three in order, 10 bits each from the top, mapping 0..1022 onto +-1/sqrt(2).
    std::uint32_t rotation = kPackedIdentity;

    bool operator==(const PackedPose&) const = default;
};

inline constexpr int kPoseUnitsPerMetre = 256;
inline constexpr std::int32_t kMaxPoseUnits = (1 << 23) - 1;  // about 32.7 km either way

// Whether the three kept components leave room for the fourth: sum of squares at most 1.
bool IsPackedRotationValid(std::uint32_t rotation);

// Null when a coordinate is not finite or beyond the range, or the rotation is not finite or
// has no length; the rotation is normalised first.
std::optional<PackedPose> PackPose(std::uint16_t serial, std::int32_t timeMs, Vec3 position, Quat rotation);
Vec3 UnpackPosition(const PackedPose& pose);
// Unit length; the identity for a word IsPackedRotationValid refuses.
Quat UnpackRotation(const PackedPose& pose);

}  // namespace kestrel::rooms
