#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "engine/anim/AnimationClip.h"

using namespace kestrel::engine;

namespace {

bool SameBits(const Quaternion& a, const Quaternion& b) {
    return std::memcmp(&a, &b, sizeof(Quaternion)) == 0;
}

// Poses must not move by a rounding step when sampling takes a shortcut: the match replays
// identically only if every rotation equals math::Euler of the sampled angles, bit for bit.
TEST(AnimationClipRotation, EqualsEulerOfTheSampledAnglesBitForBit) {
    std::vector<Vector3> angles;
    const float values[] = {0.f,   -0.f,    1e-30f, -1e-7f, 0.4f,  -32.f,  45.f,  -90.f,
                            135.f, 179.99f, 180.f,  -180.f, 270.f, -359.f, 400.f, 720.f};
    for (float v : values) {
        angles.push_back({v, 0, 0});
        angles.push_back({0, v, 0});
        angles.push_back({0, 0, v});
        angles.push_back({v, 10, 0});
        angles.push_back({-6, v, 25});
        angles.push_back({v, -0.f, v});
    }
    for (const Vector3& e : angles) {
        AnimationTrack held;
        held.property = AnimatedProperty::Rotation;
        held.keys = {{0, e}};
        EXPECT_TRUE(SameBits(AnimationClip::SampleRotation(held, 0.3f), math::Euler(e)))
            << e.x << " " << e.y << " " << e.z;
    }
    // Between keys, and on a key.
    AnimationTrack swing;
    swing.property = AnimatedProperty::Rotation;
    swing.interpolation = AnimationInterpolation::Smooth;
    swing.keys = {{0, {-32, 0, 0}}, {0.225f, {32, 0, 0}}, {0.45f, {-90, -10, 0}}};
    for (float t = 0; t <= 0.5f; t += 0.0125f) {
        Vector3 e = AnimationClip::Sample(swing, t);
        EXPECT_TRUE(SameBits(AnimationClip::SampleRotation(swing, t), math::Euler(e))) << t;
    }
}

}  // namespace
