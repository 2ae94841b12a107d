#pragma once

#include <memory>
#include <vector>

#include "engine/core/EngineService.h"
#include "engine/core/Math.h"
#include "engine/nav/NavMeshPath.h"

class dtCrowd;
class dtQueryFilter;

namespace kestrel::engine {

class Engine;
class NavMesh;
class NavMeshAgent;

// The active scene's navigation mesh and the crowd of agents on it. At the start of each frame it
// plans the destinations set since the last frame, then moves every agent and its Transform.
class NavigationService final : public EngineService {
public:
    static constexpr int kMaxAgents = 128;
    // How far an agent may be from the mesh when it is placed.
    static constexpr float kSnapDistance = 4.f;

    static NavigationService& Install(Engine& engine);
    static NavigationService& Get();

    NavigationService();
    ~NavigationService() override;

    void SetNavMesh(std::shared_ptr<NavMesh> mesh);
    const std::shared_ptr<NavMesh>& GetNavMesh() const { return navMesh; }

    void FrameStart() override;
    void ScenesUnloading() override;

    void Register(NavMeshAgent* agent);
    void Unregister(NavMeshAgent* agent);
    // Adds the agent to the crowd at the nearest mesh point; false (one log line) when none.
    bool Place(NavMeshAgent* agent, const Vector3& position);
    void RequestPath(NavMeshAgent* agent);
    void Stop(NavMeshAgent* agent);
    void RefreshParams(NavMeshAgent* agent);

private:
    void RebuildCrowd();
    void PlanPending();
    void MoveAgents(float dt);
    void SetStepParams(NavMeshAgent* agent);
    void Leave(NavMeshAgent* agent);
    int FilterIndex(int areaMask);
    const dtQueryFilter& QueryFilter(const NavMeshAgent& agent);

    std::shared_ptr<NavMesh> navMesh;
    dtCrowd* crowd = nullptr;
    std::vector<NavMeshAgent*> agents;
    std::vector<NavMeshAgent*> pending;
    std::vector<int> filterMasks;
    std::unique_ptr<dtQueryFilter> overflowFilter;
    // Filled for one agent at a time and swapped into it.
    NavMeshPath scratchPath;
};

}  // namespace kestrel::engine
