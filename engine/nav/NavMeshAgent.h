#pragma once

#include <utility>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshPath.h"

namespace kestrel::engine {

class NavigationService;

// Walks its object over the active scene's navigation mesh, avoiding other agents. A destination
// set in one frame is planned at the start of the next (pathPending until then).
class NavMeshAgent final : public Component {
public:
    float Speed() const { return speed; }
    void SetSpeed(float s);
    // Degrees per second the transform turns towards the movement; 0 leaves the rotation alone.
    float AngularSpeed() const { return angularSpeed; }
    void SetAngularSpeed(float s) { angularSpeed = s; }
    float Acceleration() const { return acceleration; }
    void SetAcceleration(float a);
    float StoppingDistance() const { return stoppingDistance; }
    void SetStoppingDistance(float d) { stoppingDistance = d; }
    float Radius() const { return radius; }
    void SetRadius(float r);
    float Height() const { return height; }
    void SetHeight(float h);
    int AreaMask() const { return areaMask; }
    void SetAreaMask(int mask);
    bool UpdateRotation() const { return updateRotation; }
    void SetUpdateRotation(bool u) { updateRotation = u; }
    bool IsStopped() const { return isStopped; }
    void SetStopped(bool s);

    // False (with a warning) when the agent is not on a mesh.
    bool SetDestination(const Vector3& target);
    const Vector3& Destination() const { return destination; }
    bool PathPending() const { return pathPending; }
    bool HasPath() const { return hasPath; }
    NavMeshPathStatus PathStatus() const { return path.status; }
    // Corners of the current path, the first at the agent.
    const NavMeshPath& Path() const { return path; }
    // Along the path to its end; infinity while no path is known.
    float RemainingDistance() const;
    const Vector3& Velocity() const { return velocity; }
    Vector3 DesiredVelocity() const { return desiredVelocity; }
    bool IsOnNavMesh() const { return crowdIndex >= 0; }
    void ResetPath();
    // Moves the agent to the nearest point of the mesh at `position`.
    bool Warp(const Vector3& position);

    void OnEnable() override;
    void OnDisable() override;

    // Driven by NavigationService.
    int CrowdIndex() const { return crowdIndex; }
    void SetCrowdIndex(int i) { crowdIndex = i; }
    void MarkPathPlanned(NavMeshPath planned);
    void SetMotion(const Vector3& v, const Vector3& desired) {
        velocity = v;
        desiredVelocity = desired;
    }
    void SetPathCorners(NavMeshPath p) { path = std::move(p); }
    // Swaps rather than copies, so the corner buffers are reused from frame to frame.
    void SwapPath(NavMeshPath& p) { std::swap(path, p); }
    bool ParamsDirty() const { return paramsDirty; }
    void ClearParamsDirty() { paramsDirty = false; }
    const Vector3& LastPlacedPosition() const { return lastPlaced; }
    void SetLastPlacedPosition(const Vector3& p) { lastPlaced = p; }
    bool Arrived() const { return arrived; }
    void SetArrived(bool a) { arrived = a; }

private:
    NavigationService* service = nullptr;
    float speed = 3.5f;
    float angularSpeed = 120;
    float acceleration = 8;
    float stoppingDistance = 0;
    float radius = 0.5f;
    float height = 2;
    int areaMask = NavMesh::kAllAreas;
    bool updateRotation = true;
    bool isStopped = false;
    bool pathPending = false;
    bool hasPath = false;
    bool arrived = false;
    bool paramsDirty = true;
    int crowdIndex = -1;
    Vector3 destination{0.f};
    Vector3 velocity{0.f};
    Vector3 desiredVelocity{0.f};
    Vector3 lastPlaced{0.f};
    NavMeshPath path;
};

}  // namespace kestrel::engine
