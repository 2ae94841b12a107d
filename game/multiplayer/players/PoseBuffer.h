#pragma once

#include <cstdint>
#include <deque>
#include <optional>

#include "engine/core/Math.h"

namespace kestrel {

// The poses an owner sent for its body, played back a little late on the other clients: a body
// is shown where its owner had it kDelay ago, interpolated between the samples around that
// moment, so that motion (and the legs' animation, which reads the motion of each frame) is
// smooth between samples that come 15-20 times a second. A sample that is late is bridged by
// carrying on along the last step for up to kMaxExtrapolation. A jump longer than kSnapDistance
// between two samples is not walked but taken at once.
class PoseBuffer {
public:
    static constexpr float kDelay = 0.1f;
    static constexpr float kSnapDistance = 4;
    static constexpr float kMaxExtrapolation = 0.1f;
    // How fast the owner's clock estimate may drift later, in seconds per second: a late burst
    // hardly moves it, a real change of the path is followed within seconds.
    static constexpr float kClockRelax = 0.02f;
    static constexpr std::size_t kCapacity = 32;

    struct Pose {
        engine::Vector3 position{0.f};
        engine::Quaternion rotation{1, 0, 0, 0};
    };

    // A sample stamped with the owner's clock, arriving at `now` (our seconds). Older stamps than
    // the newest are dropped.
    void Add(std::int32_t ownerMs, const Pose& pose, float now);
    // Where the body is shown at `now`; none before the first sample.
    std::optional<Pose> At(float now);
    bool Empty() const { return samples.empty(); }
    // Our clock minus the owner's, as estimated from the fastest arrivals.
    double ClockOffset() const { return offset; }

private:
    struct Sample {
        double ownerTime = 0;
        Pose pose;
    };
    std::deque<Sample> samples;
    double offset = 0;
    float lastArrival = 0;
};

}  // namespace kestrel
