#include "game/autopilot/RouteFollower.h"

#include <algorithm>
#include <cmath>

#include <glm/glm.hpp>

#include "engine/nav/NavMesh.h"
#include "engine/nav/NavigationService.h"

namespace kestrel {

using engine::NavMesh;
using engine::Vector2;
using engine::Vector3;

namespace {

float Flat(const Vector3& a, const Vector3& b) { return glm::length(Vector2(a.x - b.x, a.z - b.z)); }

const NavMesh* Mesh() {
    const auto& mesh = engine::NavigationService::Get().GetNavMesh();
    return mesh.get();
}

constexpr float kDegrees = 57.29578f;
// Slows down on the last metre so the body stops inside small zones.
constexpr float kSlowDistance = 1.f;
constexpr float kMinSpeed = 0.35f;

}  // namespace

RouteFollower::RouteFollower(uint64_t seed) : random(seed) {}

void RouteFollower::SetGoal(const Vector3& feet, const Vector3& target, float radius) {
    arriveRadius = radius;
    bool moved = !hasGoal || Flat(target, goal) > kReplanDistance || std::abs(target.y - goal.y) > kReplanDistance;
    bool stale = sincePlan > kReplanInterval && Flat(target, goal) > 0.1f;
    goal = target;
    if (!hasGoal) {
        progressMark = feet;
        sinceProgress = 0;
        failedUnsticks = 0;
    }
    hasGoal = true;
    if ((moved || stale) && !detouring) Plan(feet, goal);
}

void RouteFollower::Clear() {
    hasGoal = false;
    detouring = false;
    corners.clear();
    nextCorner = 0;
}

void RouteFollower::Plan(const Vector3& feet, const Vector3& target) {
    sincePlan = 0;
    corners.clear();
    nextCorner = 0;
    engine::NavMeshPath path;
    if (const NavMesh* mesh = Mesh(); mesh && mesh->CalculatePath(feet, target, NavMesh::kAllAreas, path) &&
                                      path.status != engine::NavMeshPathStatus::PathInvalid)
        corners = path.corners;
    // Without a route the body walks straight at it.
    if (corners.empty()) corners = {feet, target};
    // The first corner is where the body stands.
    nextCorner = corners.size() > 1 ? 1 : 0;
}

bool RouteFollower::Arrived(const Vector3& feet) const {
    return hasGoal && !detouring && Flat(feet, goal) <= arriveRadius && std::abs(feet.y - goal.y) < 1.5f;
}

Vector3 RouteFollower::NextPoint() const {
    if (nextCorner < corners.size()) return corners[nextCorner];
    return goal;
}

bool RouteFollower::TakeJumpRequest() {
    bool r = jumpRequested;
    jumpRequested = false;
    return r;
}

void RouteFollower::Unstick(const Vector3& feet) {
    ++unsticks;
    ++failedUnsticks;
    if (failedUnsticks == 1) {
        // Often enough a corner was cut badly: a fresh route from here.
        Plan(feet, goal);
        return;
    }
    // Still stuck: step aside through a nearby point of the mesh and hop.
    jumpRequested = true;
    Vector2 offset = random.InsideUnitCircle() * kDetourRadius;
    Vector3 aside = feet + Vector3(offset.x, 0, offset.y);
    engine::NavMeshHit hit;
    if (const NavMesh* mesh = Mesh(); mesh && mesh->SamplePosition(aside, kDetourRadius, NavMesh::kAllAreas, hit))
        aside = hit.position;
    Plan(feet, aside);
    detouring = true;
}

Vector2 RouteFollower::Steer(const Vector3& feet, float yawDegrees, float dt) {
    if (!hasGoal) return Vector2(0.f);
    sincePlan += dt;
    // Progress watch: moving a little counts, standing at the goal is no failure.
    sinceProgress += dt;
    if (glm::length(feet - progressMark) > kProgressDistance) {
        progressMark = feet;
        sinceProgress = 0;
        failedUnsticks = 0;
    }
    if (Arrived(feet)) {
        sinceProgress = 0;
        return Vector2(0.f);
    }
    if (sinceProgress > kStuckTime) {
        sinceProgress = 0;
        progressMark = feet;
        Unstick(feet);
    }
    while (nextCorner < corners.size() && Flat(feet, corners[nextCorner]) < kCornerReach) ++nextCorner;
    if (nextCorner >= corners.size()) {
        if (detouring) {
            detouring = false;
            Plan(feet, goal);
        } else if (Flat(feet, goal) > arriveRadius) {
            // The route ended short of the goal (a partial route): press on straight.
            corners = {feet, goal};
            nextCorner = 1;
        }
        if (nextCorner >= corners.size()) return Vector2(0.f);
    }
    Vector3 to = corners[nextCorner] - feet;
    Vector2 flat(to.x, to.z);
    float distance = glm::length(flat);
    if (distance < 1e-4f) return Vector2(0.f);
    flat /= distance;
    float yaw = yawDegrees / kDegrees;
    // Heading's forward and right on the ground (compass yaw, +Y turns right).
    Vector2 forward(std::sin(yaw), std::cos(yaw));
    Vector2 right(std::cos(yaw), -std::sin(yaw));
    Vector2 stick(glm::dot(flat, right), glm::dot(flat, forward));
    bool lastLeg = nextCorner + 1 >= corners.size() && !detouring;
    float remaining = lastLeg ? Flat(feet, goal) : kSlowDistance;
    float speed = std::clamp(remaining / kSlowDistance, kMinSpeed, 1.f);
    return stick * speed;
}

}  // namespace kestrel
