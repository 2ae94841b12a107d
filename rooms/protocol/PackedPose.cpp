#include "rooms/protocol/PackedPose.h"

#include <algorithm>
#include <cmath>

namespace kestrel::rooms {
namespace {

constexpr int kComponentBits = 10;
constexpr std::uint32_t kFieldMask = (1u << kComponentBits) - 1;
constexpr std::int64_t kSteps = 511;                  // 0..1022 onto -1..1, so 0 and the ends are exact
constexpr double kHalfRoot = 0.70710678118654752440;  // a dropped largest leaves at most this

// The kept component times sqrt(2), in steps of 1/511: an integer, so the validity test is exact.
std::int64_t Numerator(std::uint32_t field) { return static_cast<std::int64_t>(field) - kSteps; }

std::uint32_t Field(std::uint32_t rotation, int k) { return (rotation >> (kComponentBits * (2 - k))) & kFieldMask; }

std::optional<std::int32_t> Units(float metres) {
    if (!std::isfinite(metres)) return std::nullopt;
    const double units = std::round(static_cast<double>(metres) * kPoseUnitsPerMetre);
    if (std::fabs(units) > kMaxPoseUnits) return std::nullopt;
    return static_cast<std::int32_t>(units);
}

}  // namespace

bool IsPackedRotationValid(std::uint32_t rotation) {
    // Each kept component is (n / 511) / sqrt(2); 1023 is past the end; the squares sum to at most 1.
    std::int64_t sum = 0;
    for (int k = 0; k < 3; ++k) {
        const std::uint32_t field = Field(rotation, k);
        if (field > 2 * kSteps) return false;
        sum += Numerator(field) * Numerator(field);
    }
    return sum <= 2 * kSteps * kSteps;
}

std::optional<PackedPose> PackPose(std::uint16_t serial, std::int32_t timeMs, Vec3 position, Quat rotation) {
    PackedPose pose;
    pose.serial = serial;
    pose.timeMs = timeMs;
    const auto x = Units(position.x), y = Units(position.y), z = Units(position.z);
    if (!x || !y || !z) return std::nullopt;
    pose.x = *x;
    pose.y = *y;
    pose.z = *z;
    double q[4] = {rotation.x, rotation.y, rotation.z, rotation.w};
    double norm = 0.0;
    for (double c : q) norm += c * c;
    norm = std::sqrt(norm);
    if (!std::isfinite(norm) || norm < 1e-6) return std::nullopt;
    int largest = 0;
    for (int i = 1; i < 4; ++i)
        if (std::fabs(q[i]) > std::fabs(q[largest])) largest = i;
    // q and -q are one rotation: make the dropped one positive so only its index travels.
    const double sign = q[largest] < 0.0 ? -1.0 : 1.0;
    std::uint32_t word = static_cast<std::uint32_t>(largest) << 30;
    int k = 0;
    for (int i = 0; i < 4; ++i) {
        if (i == largest) continue;
        const double c = std::clamp(sign * q[i] / norm / kHalfRoot, -1.0, 1.0);
        const auto field = static_cast<std::uint32_t>(std::lround(c * kSteps) + kSteps);
        word |= field << (kComponentBits * (2 - k));
        ++k;
    }
    // Rounding three components near 1/sqrt(2) outwards could overfill the word; the decoder refuses that.
    if (!IsPackedRotationValid(word)) return std::nullopt;
    pose.rotation = word;
    return pose;
}

Vec3 UnpackPosition(const PackedPose& pose) {
    constexpr float kMetresPerUnit = 1.0f / kPoseUnitsPerMetre;
    return {static_cast<float>(pose.x) * kMetresPerUnit, static_cast<float>(pose.y) * kMetresPerUnit,
            static_cast<float>(pose.z) * kMetresPerUnit};
}

Quat UnpackRotation(const PackedPose& pose) {
    if (!IsPackedRotationValid(pose.rotation)) return Quat{};
    const int largest = static_cast<int>(pose.rotation >> 30);
    double q[4] = {};
    double sum = 0.0;
    int k = 0;
    for (int i = 0; i < 4; ++i) {
        if (i == largest) continue;
        q[i] = static_cast<double>(Numerator(Field(pose.rotation, k))) / kSteps * kHalfRoot;
        sum += q[i] * q[i];
        ++k;
    }
    q[largest] = std::sqrt(std::max(0.0, 1.0 - sum));
    return {static_cast<float>(q[0]), static_cast<float>(q[1]), static_cast<float>(q[2]), static_cast<float>(q[3])};
}

}  // namespace kestrel::rooms
