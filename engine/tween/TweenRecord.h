#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/tween/curves/CatmullRomPath.h"
#include "engine/tween/curves/Easing.h"
#include "engine/tween/curves/ShakeOffsets.h"
#include "engine/tween/TweenTypes.h"

namespace kestrel::engine {

class Transform;

enum class TweenKind : uint8_t {
    Value,           // 1 to 4 floats through a getter and setter
    RotateFast,      // slerp to an orientation
    RotateEuler,     // Euler angles run independently
    RotateWorldAdd,  // adds an Euler vector about world axes
    RotateLocalAdd,  // adds an Euler vector about local axes
    LookAt,          // turns a transform to face a point
    Path,            // moves a transform along a curve
    Shake,           // jitters a 2- or 3-float value around where it was
    Sequence,
};

struct SequenceItem {
    uint32_t index;
    double start;
};

struct SequenceCallback {
    double time;
    std::function<void()> action;
};

// One pooled tween or sequence. Slots are reused; `generation` tells stale handles apart.
// Fields read every frame come first. Vectors keep their capacity between uses, so a reused slot
// does not allocate again.
struct TweenRecord {
    static constexpr uint32_t kNoParent = std::numeric_limits<uint32_t>::max();

    uint32_t generation = 1;
    bool inUse = false;
    bool active = false;
    TweenKind kind = TweenKind::Value;
    uint32_t parent = kNoParent;
    ObjectHandle target;
    bool hasTarget = false;

    // timeline
    float delay = 0;
    double elapsedDelay = 0;
    bool delayComplete = false;
    double duration = 0;
    int loops = 1;  // -1: without end
    LoopType loopType = LoopType::Restart;
    int completedLoops = 0;
    double position = 0;  // inside the current loop
    bool playing = true;
    bool complete = false;
    bool startupDone = false;
    bool started = false;  // on-start fired
    bool autoKill = true;
    bool relative = false;
    uint32_t version = 0;  // bumped by every jump, so a callback that moved the tween ends the outer move
    Ease ease = Easing::kDefault;
    float easeParam = -1.f;
    float easePeriod = 0.f;

    // values read every frame
    Vector4 startValue{0.f}, endValue{0.f}, changeValue{0.f};
    std::function<void(const Vector4&)> setValue;
    std::function<void()> onStart, onUpdate, onStepComplete, onComplete, onKill;

    // set up once
    std::function<Vector4()> getValue;
    Quaternion startRotation{1, 0, 0, 0}, endRotation{1, 0, 0, 0};
    std::function<Quaternion()> getRotation;
    std::function<void(const Quaternion&)> setRotation;
    Transform* transform = nullptr;  // look-at and path: the target itself
    Vector3 lookPoint{0.f}, lookUp{0, 1, 0};
    std::vector<Vector3> waypoints;
    PathOptions pathOptions;
    CatmullRomPath path;
    ShakeOffsets shake;

    // sequence
    std::vector<SequenceItem> items;
    std::vector<SequenceCallback> callbacks;  // sorted by time, stable
    double lastInsertTime = 0;
    double passPosition = 0;
    bool passFresh = true;  // nothing of the current pass has played yet

    double FullDuration() const {
        return loops < 0 ? std::numeric_limits<double>::infinity() : duration * loops;
    }
    double FullPosition() const { return completedLoops * duration + position; }
};

}  // namespace kestrel::engine
