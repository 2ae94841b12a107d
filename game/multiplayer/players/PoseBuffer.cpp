#include "game/multiplayer/players/PoseBuffer.h"

#include <algorithm>

namespace kestrel {

void PoseBuffer::Add(std::int32_t ownerMs, const Pose& pose, float now) {
    const double ownerTime = ownerMs / 1000.0;
    if (!samples.empty() && ownerTime <= samples.back().ownerTime) return;
    const double seen = now - ownerTime;
    if (samples.empty()) {
        offset = seen;
    } else {
        // The fastest arrival is the best estimate; slower ones pull it later only slowly.
        const double relaxed = offset + kClockRelax * std::max(0.f, now - lastArrival);
        offset = std::min(seen, relaxed);
    }
    lastArrival = now;
    samples.push_back({ownerTime, pose});
    while (samples.size() > kCapacity) samples.pop_front();
}

std::optional<PoseBuffer::Pose> PoseBuffer::At(float now) {
    if (samples.empty()) return std::nullopt;
    const double t = now - offset - kDelay;
    // Keep the sample at or before the playback time and what follows; past the newest, the last two.
    while (samples.size() > 2 && samples[1].ownerTime <= t) samples.pop_front();
    const Sample& a = samples.front();
    if (t <= a.ownerTime || samples.size() == 1) return a.pose;
    const Sample& b = samples[1];
    if (glm::distance(a.pose.position, b.pose.position) > kSnapDistance) return b.pose;
    const double span = b.ownerTime - a.ownerTime;
    if (t < b.ownerTime) {
        const float f = static_cast<float>((t - a.ownerTime) / span);
        return Pose{glm::mix(a.pose.position, b.pose.position, f), glm::slerp(a.pose.rotation, b.pose.rotation, f)};
    }
    // A late sample: carry on along the last step for a while rather than stop and jump.
    const float ahead = static_cast<float>(std::min(t - b.ownerTime, double{kMaxExtrapolation}) / span);
    return Pose{b.pose.position + (b.pose.position - a.pose.position) * ahead, b.pose.rotation};
}

}  // namespace kestrel
