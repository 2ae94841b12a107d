/*
 * Packs positions and rotations into the wire's integer form and back, checking that the loss
 * stays within half a position step and a small rotation gap, and that packing the result again
 * gives the same pose. PackPose returns nothing for input it cannot represent, which is tested
 * apart. The last two tests take poses through the encoder: one fixes the size of a relayed
 * transform, the other builds invalid poses by hand, past PackPose, to show that the encoder
 * checks them too.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "rooms/protocol/MessageDecoder.h"
#include "rooms/protocol/MessageEncoder.h"
#include "rooms/protocol/PackedPose.h"
#include "rooms/protocol/Value.h"

namespace kestrel::rooms {
namespace {

constexpr float kPositionStep = 1.0f / kPoseUnitsPerMetre;
// Half of a 10-bit step over +-1/sqrt(2), plus what the dropped component inherits from the others.
constexpr float kRotationError = 0.003f;

// q and -q are one rotation.
float RotationGap(Quat a, Quat b) {
    // For unit quaternions the product is 1 or -1 when they are the same rotation, so the gap is 0
    // for both signs and grows as the rotations part.
    const float dot = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    return 1.0f - std::fabs(dot);
}

// Needs a quaternion of non-zero length. It gives the expected value for cases such as {0, 0, 2,
// 2}, which PackPose accepts although their length is not 1.
Quat Normalised(Quat q) {
    const float n = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
    return {q.x / n, q.y / n, q.z / n, q.w / n};
}

struct PoseCase {
    const char* name;
    Vec3 position;
    Quat rotation;
};

TEST(PackedPose, PosesComeBackWithinAStepAndTheRotationOfUnitLength) {
    // The largest coordinate that still fits, kMaxPoseUnits steps from the origin; one step more
    // is refused in a later test.
    const float far = static_cast<float>(kMaxPoseUnits) * kPositionStep;
    const std::vector<PoseCase> cases = {
        {"the origin, no turn", {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f, 1.0f}},
        {"a body on the map", {12.34f, 1.5f, -7.89f}, {0.0f, 0.3826834f, 0.0f, 0.9238795f}},
        {"the far corners", {far, -far, far}, {1.0f, 0.0f, 0.0f, 0.0f}},
        {"a negative largest component", {-0.004f, 0.0f, 0.002f}, {0.1f, -0.2f, 0.3f, -0.927f}},
        {"every component equal", {3.0f, 3.0f, 3.0f}, {0.5f, 0.5f, 0.5f, 0.5f}},
        {"two at 1/sqrt(2)", {0.0f, 0.0f, 0.0f}, {0.70710677f, 0.0f, 0.70710677f, 0.0f}},
        {"not of unit length", {1.0f, 2.0f, 3.0f}, {0.0f, 0.0f, 2.0f, 2.0f}},
        {"a tiny turn", {1.0f, 2.0f, 3.0f}, {0.001f, -0.001f, 0.0005f, 1.0f}},
    };
    for (const PoseCase& c : cases) {
        SCOPED_TRACE(c.name);
        const auto pose = PackPose(9, 1234, c.position, c.rotation);
        ASSERT_TRUE(pose);
        EXPECT_EQ(pose->serial, 9);
        EXPECT_EQ(pose->timeMs, 1234);
        EXPECT_TRUE(IsPackedRotationValid(pose->rotation));
        const Vec3 p = UnpackPosition(*pose);
        // Half a step is the most that rounding to the nearest unit can lose; cutting off the
        // fraction could lose nearly a whole one.
        EXPECT_LE(std::fabs(p.x - c.position.x), kPositionStep / 2);
        EXPECT_LE(std::fabs(p.y - c.position.y), kPositionStep / 2);
        EXPECT_LE(std::fabs(p.z - c.position.z), kPositionStep / 2);
        const Quat q = UnpackRotation(*pose);
        EXPECT_NEAR(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w, 1.0f, 1e-5f);
        EXPECT_LE(RotationGap(q, Normalised(c.rotation)), kRotationError);
        // What was unpacked packs to the same word: one pose, one encoding.
        EXPECT_EQ(PackPose(9, 1234, p, q), pose);
    }
}

TEST(PackedPose, WholeAnglesAndSquaresAreExact) {
    // Compared with ==, without a tolerance: the coordinates are multiples of a quarter metre and
    // the rotation has a single component of 1, so packing must lose nothing.
    const auto pose = PackPose(1, 0, {1.5f, -2.25f, 100.0f}, {0.0f, 1.0f, 0.0f, 0.0f});
    ASSERT_TRUE(pose);
    EXPECT_EQ(UnpackPosition(*pose), (Vec3{1.5f, -2.25f, 100.0f}));
    EXPECT_EQ(UnpackRotation(*pose), (Quat{0.0f, 1.0f, 0.0f, 0.0f}));
    // A default Quat has to be packable, unlike the all-zero quaternion, which is refused. The
    // position cases of the next test rely on this: they leave the rotation as {} and must fail
    // for the position alone.
    EXPECT_EQ(UnpackRotation(*PackPose(1, 0, {}, {})), Quat{});
}

TEST(PackedPose, WhatTheWireCannotHoldIsRefused) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const float beyond = static_cast<float>(kMaxPoseUnits + 1) * kPositionStep;
    const std::vector<PoseCase> cases = {
        {"a position not a number", {nan, 0.0f, 0.0f}, {}},
        {"an infinite height", {0.0f, inf, 0.0f}, {}},
        {"past the range", {0.0f, 0.0f, beyond}, {}},
        {"past the range below", {-beyond, 0.0f, 0.0f}, {}},
        {"a rotation not a number", {}, {nan, 0.0f, 0.0f, 1.0f}},
        {"an infinite rotation", {}, {0.0f, inf, 0.0f, 1.0f}},
        {"a rotation of no length", {}, {0.0f, 0.0f, 0.0f, 0.0f}},
    };
    for (const PoseCase& c : cases) EXPECT_FALSE(PackPose(1, 0, c.position, c.rotation)) << c.name;
}

TEST(PackedPose, ARelayedTransformIsSixteenBytes) {
    // A relayed transform in the short form: the header, the sender, the pose of a body 10 m out.
    Message relayed;
    relayed.opCode = 23;  // TransformSync
    relayed.sender = 4;
    // Op code 23 with key 59 as the sole parameter and no request id is what selects the short
    // form; another parameter or a request id would make it an ordinary message.
    relayed.params.Set(59, *PackPose(1, 600'000, {7.07f, 1.5f, -7.07f}, {0.0f, 0.38f, 0.0f, 0.92f}));
    std::vector<std::uint8_t> bytes;
    ASSERT_FALSE(MessageEncoder().Encode(relayed, bytes));
    // One byte each for the header, the sender and the serial, three for the time of 600000, two
    // for each of the three coordinates and four for the rotation: 1 + 1 + 1 + 3 + 6 + 4 = 16.
    EXPECT_EQ(bytes.size(), 16u);
    Message decoded;
    ASSERT_FALSE(MessageDecoder().Decode(bytes, MessageSource::Server, decoded));
    EXPECT_EQ(decoded.sender, 4);
    EXPECT_EQ(decoded.params, relayed.params);
}

TEST(PackedPose, TheEncoderRefusesWhatTheDecoderWould) {
    std::vector<std::uint8_t> bytes;
    Message m;
    m.params.Set(0, PackedPose{1, 0, kMaxPoseUnits + 1, 0, 0, 0});
    EXPECT_TRUE(MessageEncoder().Encode(m, bytes));
    // The squares add up to 3 * 1/2 = 1.5, more than a unit quaternion has in all, so no fourth
    // component can complete them.
    m.params.Set(0, PackedPose{1, 0, 0, 0, 0, 0x3FEFFBFEu});  // three components of 1/sqrt(2)
    EXPECT_TRUE(MessageEncoder().Encode(m, bytes));
    // Unpacking such a word does not fail; it yields the default rotation.
    EXPECT_EQ(UnpackRotation(PackedPose{1, 0, 0, 0, 0, 0x3FEFFBFEu}), Quat{});
}

}  // namespace
}  // namespace kestrel::rooms
