#pragma once

#include <cstdint>
#include <optional>

#include "engine/core/Math.h"

namespace kestrel::engine {

// What a loop does when it starts again: jump back, play backwards, or carry on from the end.
enum class LoopType { Restart, Yoyo, Incremental };

// How a rotation tween reaches its Euler target.
enum class RotateMode {
    Fast,           // the shortest way to the target orientation
    FastBeyond360,  // each Euler angle runs from its current value to the target (spins allowed)
    WorldAxisAdd,   // adds the Euler vector about the world axes (a 360° spin is one full turn)
    LocalAxisAdd,   // adds the Euler vector about the object's own axes
};

// Identity of one pooled tween; a handle whose slot was reused reads as no tween.
struct TweenId {
    uint32_t index = UINT32_MAX;
    uint32_t generation = 0;
    bool operator==(const TweenId&) const = default;
};

// How a transform follows a path.
struct PathOptions {
    int samplesPerSegment = 10;
    bool constantSpeed = true;  // even speed along the curve instead of even time per segment
    bool closed = false;        // joins the last point back to the start
    bool local = false;         // points and movement in local space
    // Orientation: face `lookAt` when set; else, when `lookAhead` > 0, face the point that far
    // ahead (as a fraction of the path) in the direction of travel; else keep the rotation.
    std::optional<Vector3> lookAt;
    float lookAhead = 0.f;
    bool lockPitch = true;  // turn about the vertical axis only
};

}  // namespace kestrel::engine
