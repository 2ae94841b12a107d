#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/time/Random.h"

namespace kestrel {

// Walks a body along a route of the navigation mesh: plans corners to a goal, turns the next
// corner into a move-stick value for the body's heading, and unsticks itself when it makes no
// progress for a while (a fresh route, then a detour through a nearby point and a jump).
class RouteFollower {
public:
    static constexpr float kCornerReach = 0.45f;
    static constexpr float kReplanDistance = 1.5f;  // the goal moved this far: plan again
    static constexpr float kReplanInterval = 3.f;   // a moving goal is chased with fresh routes
    static constexpr float kStuckTime = 2.f;
    static constexpr float kProgressDistance = 0.6f;
    static constexpr float kDetourRadius = 5.f;

    explicit RouteFollower(uint64_t seed);

    // Heads for `goal`, planning when it is new or has moved. `arriveRadius` is how close counts.
    void SetGoal(const engine::Vector3& feet, const engine::Vector3& goal, float arriveRadius = 0.6f);
    // Forgets the goal; Steer() then gives zero.
    void Clear();

    // The move-stick value for a body at `feet` facing compass `yawDegrees`; zero once arrived.
    engine::Vector2 Steer(const engine::Vector3& feet, float yawDegrees, float dt);

    bool HasGoal() const { return hasGoal; }
    bool Arrived(const engine::Vector3& feet) const;
    // Where the body walks now (the next corner, or the goal).
    engine::Vector3 NextPoint() const;
    // True once per unstick that asks for a jump.
    bool TakeJumpRequest();
    int UnstickCount() const { return unsticks; }
    const std::vector<engine::Vector3>& Corners() const { return corners; }

private:
    void Plan(const engine::Vector3& feet, const engine::Vector3& target);
    void Unstick(const engine::Vector3& feet);

    engine::RandomGenerator random;
    bool hasGoal = false;
    engine::Vector3 goal{0.f};
    float arriveRadius = 0.6f;
    std::vector<engine::Vector3> corners;
    size_t nextCorner = 0;
    float sincePlan = 0;
    bool detouring = false;
    // Progress watch.
    engine::Vector3 progressMark{0.f};
    float sinceProgress = 0;
    int failedUnsticks = 0;
    int unsticks = 0;
    bool jumpRequested = false;
};

}  // namespace kestrel
