/*
 * Keeps one agent's path state and hands its requests to the NavigationService, which is looked up
 * in OnEnable; before that the setters only store their values. SetDestination marks a path as
 * pending, and MarkPathPlanned ends the wait with the result.
 */
#include "engine/nav/NavMeshAgent.h"

#include <algorithm>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/nav/NavigationService.h"

namespace kestrel::engine {

void NavMeshAgent::OnEnable() {
    service = &NavigationService::Get();
    service->Register(this);
}

// Clears the flags and velocities but keeps the destination and the old corners; with hasPath
// false, RemainingDistance gives 0.
void NavMeshAgent::OnDisable() {
    if (service) service->Unregister(this);
    pathPending = false;
    hasPath = false;
    velocity = desiredVelocity = Vector3(0.f);
}

void NavMeshAgent::SetSpeed(float s) {
    speed = std::max(s, 0.f);
    if (service) service->RefreshParams(this);
}
void NavMeshAgent::SetAcceleration(float a) {
    acceleration = std::max(a, 0.f);
    if (service) service->RefreshParams(this);
}
void NavMeshAgent::SetRadius(float r) {
    radius = std::clamp(r, 0.01f, 2.f);
    if (service) service->RefreshParams(this);
}
void NavMeshAgent::SetHeight(float h) {
    height = std::max(h, 0.01f);
    if (service) service->RefreshParams(this);
}
void NavMeshAgent::SetAreaMask(int mask) {
    areaMask = mask;
    if (service) service->RefreshParams(this);
}
void NavMeshAgent::SetStopped(bool s) {
    isStopped = s;
    if (service) service->RefreshParams(this);
}

bool NavMeshAgent::SetDestination(const Vector3& target) {
    if (!IsOnNavMesh() || !service) {
        LogWarning("SetDestination on " + GetGameObject()->Name() +
                   ": the agent is not on a navigation mesh");
        return false;
    }
    destination = target;
    pathPending = true;
    arrived = false;
    service->RequestPath(this);
    return true;
}

// A partial path counts as a path too. The status is read before the path is moved away.
void NavMeshAgent::MarkPathPlanned(NavMeshPath planned) {
    pathPending = false;
    hasPath = planned.status != NavMeshPathStatus::PathInvalid;
    path = std::move(planned);
}

float NavMeshAgent::RemainingDistance() const {
    // Infinity keeps a caller that compares this with a stopping distance from taking a fresh
    // request for an arrival.
    if (pathPending) return std::numeric_limits<float>::infinity();
    if (!hasPath) return 0;
    return path.Length();
}

void NavMeshAgent::ResetPath() {
    pathPending = false;
    hasPath = false;
    arrived = false;
    path.ClearCorners();
    if (service) service->Stop(this);
}

bool NavMeshAgent::Warp(const Vector3& position) {
    // Drops the old route first, so it is not followed from the new place.
    ResetPath();
    if (!service) {
        GetTransform()->SetPosition(position);
        return false;
    }
    return service->Place(this, position);
}

}  // namespace kestrel::engine
