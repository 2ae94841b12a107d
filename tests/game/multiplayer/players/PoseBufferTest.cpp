// How a remote body plays back the poses its owner sent.
#include <gtest/gtest.h>

#include "game/multiplayer/players/PoseBuffer.h"

namespace kestrel {
namespace {

using Pose = PoseBuffer::Pose;

Pose At(float x) { return Pose{engine::Vector3(x, 0, 0), engine::Quaternion(1, 0, 0, 0)}; }

// Samples every 50 ms of the owner's clock, each arriving `latency` later on ours (which runs 100 s
// ahead of the owner's).
PoseBuffer Walked(float speed, int count, float latency = 0.02f) {
    PoseBuffer buffer;
    for (int i = 0; i < count; ++i) buffer.Add(i * 50, At(speed * i * 0.05f), 100 + i * 0.05f + latency);
    return buffer;
}

TEST(PoseBufferTest, NothingBeforeTheFirstSample) {
    PoseBuffer buffer;
    EXPECT_FALSE(buffer.At(1).has_value());
}

TEST(PoseBufferTest, ShowsTheOwnersPathTheDelayLateAndInterpolated) {
    PoseBuffer buffer = Walked(4, 10);
    // Our 100.47 is the owner's 0.45 after the fastest latency; played back 0.1 s later: 0.35 s.
    EXPECT_NEAR(buffer.At(100.47f)->position.x, 4 * 0.35f, 1e-3f);
    EXPECT_NEAR(buffer.At(100.485f)->position.x, 4 * 0.365f, 1e-3f);
}

TEST(PoseBufferTest, CarriesOnBrieflyWhenSamplesStopThenHolds) {
    PoseBuffer buffer = Walked(4, 5);
    // The newest is the owner's 0.2 s: 20 ms past it in playback, then at most 0.1 s past it.
    EXPECT_NEAR(buffer.At(100.34f)->position.x, 4 * 0.22f, 1e-3f);
    EXPECT_NEAR(buffer.At(103)->position.x, 4 * 0.3f, 1e-3f);
    EXPECT_NEAR(buffer.At(104)->position.x, 4 * 0.3f, 1e-3f);
}

TEST(PoseBufferTest, AJumpOfMoreThanTheSnapDistanceIsTakenAtOnce) {
    PoseBuffer buffer;
    buffer.Add(0, At(0), 10);
    buffer.Add(50, At(20), 10.05f);
    buffer.Add(100, At(20), 10.1f);
    // Just past the first sample in playback: already at the far end, nothing in between.
    EXPECT_FLOAT_EQ(buffer.At(10.11f)->position.x, 20);
}

TEST(PoseBufferTest, LateArrivalsDoNotPushThePlaybackLaterAtOnce) {
    PoseBuffer buffer = Walked(4, 10, 0.02f);
    const double before = buffer.ClockOffset();
    // A burst that took 300 ms more.
    for (int i = 10; i < 14; ++i) buffer.Add(i * 50, At(4 * i * 0.05f), 100 + i * 0.05f + 0.32f);
    EXPECT_LT(buffer.ClockOffset() - before, 0.02);
}

TEST(PoseBufferTest, StampsOlderThanTheNewestAreDropped) {
    PoseBuffer buffer;
    buffer.Add(100, At(1), 10);
    buffer.Add(50, At(9), 10.01f);
    EXPECT_FLOAT_EQ(buffer.At(20)->position.x, 1);
}

}  // namespace
}  // namespace kestrel
