/*
 * Steers agents over a navigation mesh with one Detour crowd. Destinations queue up in pending;
 * FrameStart re-places agents whose Transform was moved from outside, plans the queue, then steps
 * the crowd and writes positions, rotations and remaining paths back to the agents. The crowd
 * index kept in each agent links the two sides, and -1 means that it is not in the crowd. A change
 * of mesh discards the crowd, and the indices and queued requests go with it.
 */
#include "engine/nav/NavigationService.h"

#include <recastnavigation/DetourCommon.h>
#include <recastnavigation/DetourCrowd.h>
#include <recastnavigation/DetourNavMeshQuery.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "engine/core/Engine.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"

namespace kestrel::engine {

namespace {

// The longest corridor, in polygons, that one plan can return; a longer route is cut there and
// counts as partial.
constexpr int kMaxPathPolys = 512;
// Corners fetched per agent and frame. When a path has more, the end flag is absent and the agent
// cannot arrive yet.
constexpr int kMaxCorners = 32;
constexpr float kMaxAgentRadius = 2.f;
constexpr int kAvoidanceQuality = 3;
constexpr unsigned char kWalkFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS |
                                     DT_CROWD_OPTIMIZE_TOPO | DT_CROWD_OBSTACLE_AVOIDANCE |
                                     DT_CROWD_SEPARATION;
// Without a goal there is nothing to steer for: sampling avoidance velocities, the crowd's dearest
// step, is skipped. Walkers still avoid the agent and collisions still push it aside.
constexpr unsigned char kIdleFlags = kWalkFlags & ~DT_CROWD_OBSTACLE_AVOIDANCE;

// Being stopped is expressed as a top speed of 0, which leaves the target and the corridor in
// place.
float FreeSpeed(const NavMeshAgent& a) {
    return a.IsStopped() ? 0.f : a.Speed();
}

// The ranges scale with the radius: an agent of radius 0.5 looks 6 m around for neighbours and 15
// m along its path for shortcuts.
dtCrowdAgentParams ParamsOf(const NavMeshAgent& a, int filterIndex) {
    dtCrowdAgentParams p{};
    p.radius = a.Radius();
    p.height = a.Height();
    p.maxAcceleration = a.Acceleration();
    p.maxSpeed = FreeSpeed(a);
    p.collisionQueryRange = a.Radius() * 12.f;
    p.pathOptimizationRange = a.Radius() * 30.f;
    p.separationWeight = 2.f;
    p.updateFlags = kWalkFlags;
    p.obstacleAvoidanceType = kAvoidanceQuality;
    p.queryFilterType = static_cast<unsigned char>(filterIndex);
    return p;
}

// Detour polygons carry 16 flag bits, so only the low 16 bits of the mask count; a polygon passes
// when it shares a set bit with them.
dtQueryFilter FilterFor(int areaMask) {
    dtQueryFilter f;
    f.setIncludeFlags(static_cast<unsigned short>(areaMask & 0xffff));
    return f;
}

std::string Where(const Vector3& p) {
    char buf[96];
    std::snprintf(buf, sizeof buf, "(%.2f, %.2f, %.2f)", p.x, p.y, p.z);
    return buf;
}

}  // namespace

NavigationService& NavigationService::Install(Engine& engine) {
    if (auto* s = engine.GetService<NavigationService>()) return *s;
    return *engine.AddService(std::make_unique<NavigationService>());
}

NavigationService& NavigationService::Get() {
    return Install(Engine::Get());
}

NavigationService::NavigationService() : overflowFilter(std::make_unique<dtQueryFilter>()) {}

// Agents are not owned here and may live on, so their indices are cleared before the crowd they
// refer to is freed.
NavigationService::~NavigationService() {
    for (NavMeshAgent* a : agents) a->SetCrowdIndex(-1);
    dtFreeCrowd(crowd);
}

// RebuildCrowd has dropped the indices, so each living agent is placed afresh from its Transform.
// With a null mesh there is no crowd and they all stay out.
void NavigationService::SetNavMesh(std::shared_ptr<NavMesh> mesh) {
    navMesh = std::move(mesh);
    RebuildCrowd();
    for (NavMeshAgent* a : agents)
        if (a->IsAlive()) Place(a, a->GetTransform()->Position());
}

// Agents stay registered; those still there are placed when the next mesh is set.
void NavigationService::ScenesUnloading() {
    navMesh.reset();
    RebuildCrowd();
}

void NavigationService::RebuildCrowd() {
    // The indices refer to the crowd about to be freed. Without a mesh crowd stays null, which the
    // other methods test for.
    for (NavMeshAgent* a : agents) a->SetCrowdIndex(-1);
    pending.clear();
    dtFreeCrowd(crowd);
    crowd = nullptr;
    if (!navMesh) return;
    crowd = dtAllocCrowd();
    if (!crowd || !crowd->init(kMaxAgents, kMaxAgentRadius, navMesh->DetourMesh())) {
        LogError("could not create the navigation crowd");
        dtFreeCrowd(crowd);
        crowd = nullptr;
        return;
    }
    // A new crowd starts with default filters, so the record of which mask sits in which slot
    // starts over too.
    filterMasks.clear();
    // The avoidance settings of Recast's own demo, from coarse to fine.
    dtObstacleAvoidanceParams params;
    // Copies the crowd's defaults, so that the fields not set below keep them.
    std::memcpy(&params, crowd->getObstacleAvoidanceParams(0), sizeof params);
    // The columns are divisions, rings and depth of the velocity sampling. ParamsOf selects row 3,
    // the finest.
    const unsigned char quality[4][3] = {{5, 2, 1}, {5, 2, 2}, {7, 2, 3}, {7, 3, 3}};
    for (int i = 0; i < 4; ++i) {
        params.velBias = 0.5f;
        params.adaptiveDivs = quality[i][0];
        params.adaptiveRings = quality[i][1];
        params.adaptiveDepth = quality[i][2];
        crowd->setObstacleAvoidanceParams(i, &params);
    }
}

int NavigationService::FilterIndex(int areaMask) {
    // The crowd replans with one of its few filters; agents with the same mask share one.
    auto it = std::find(filterMasks.begin(), filterMasks.end(), areaMask);
    // A mask's position in filterMasks is also its filter slot in the crowd, so entries must not
    // be removed or reordered.
    if (it != filterMasks.end()) return static_cast<int>(it - filterMasks.begin());
    // With all slots taken the agent gets slot 0, whose mask may differ from its own. QueryFilter
    // detects that and plans with overflowFilter instead.
    if (filterMasks.size() >= DT_CROWD_MAX_QUERY_FILTER_TYPE) return 0;
    filterMasks.push_back(areaMask);
    crowd->getEditableFilter(static_cast<int>(filterMasks.size() - 1))
        ->setIncludeFlags(static_cast<unsigned short>(areaMask & 0xffff));
    return static_cast<int>(filterMasks.size() - 1);
}

// A second call adds no second entry but places the agent again. Without a mesh the agent waits
// for SetNavMesh.
void NavigationService::Register(NavMeshAgent* agent) {
    if (std::find(agents.begin(), agents.end(), agent) == agents.end()) agents.push_back(agent);
    if (navMesh) Place(agent, agent->GetTransform()->Position());
}

// Both lists hold bare pointers, so an agent has to be taken out of them before it is destroyed.
void NavigationService::Unregister(NavMeshAgent* agent) {
    Leave(agent);
    std::erase(agents, agent);
    std::erase(pending, agent);
}

void NavigationService::Leave(NavMeshAgent* agent) {
    if (crowd && agent->CrowdIndex() >= 0) crowd->removeAgent(agent->CrowdIndex());
    agent->SetCrowdIndex(-1);
}

bool NavigationService::Place(NavMeshAgent* agent, const Vector3& position) {
    if (!crowd) return false;
    // The old slot is given up first, so an agent is never in the crowd twice. If a later step
    // fails, it stays out with index -1.
    Leave(agent);
    NavMeshHit hit;
    if (!navMesh->SamplePosition(position, kSnapDistance, agent->AreaMask(), hit)) {
        Log("NavMeshAgent on " + agent->GetGameObject()->Name() + ": no navigation mesh within " +
            std::to_string(static_cast<int>(kSnapDistance)) + " m of " + Where(position));
        return false;
    }
    dtCrowdAgentParams p = ParamsOf(*agent, FilterIndex(agent->AreaMask()));
    // Detour reads three floats from this address, which relies on Vector3 storing x, y and z in a
    // row.
    int index = crowd->addAgent(&hit.position.x, &p);
    if (index < 0) {
        Log("NavMeshAgent on " + agent->GetGameObject()->Name() + ": the navigation crowd is full");
        return false;
    }
    agent->SetCrowdIndex(index);
    agent->GetTransform()->SetPosition(hit.position);
    // Stores what the Transform reports after the write, because FrameStart compares against that
    // and a rounding difference could pass for a teleport.
    agent->SetLastPlacedPosition(agent->GetTransform()->Position());
    agent->SetMotion(Vector3(0.f), Vector3(0.f));
    return true;
}

// Queues the agent once, however often it asks. The destination is read when the queue is planned,
// so the last one set before then wins.
void NavigationService::RequestPath(NavMeshAgent* agent) {
    if (std::find(pending.begin(), pending.end(), agent) == pending.end()) pending.push_back(agent);
}

void NavigationService::Stop(NavMeshAgent* agent) {
    // A request left in the queue would set the agent moving again at the next PlanPending.
    std::erase(pending, agent);
    if (crowd && agent->CrowdIndex() >= 0) crowd->resetMoveTarget(agent->CrowdIndex());
}

// This also puts back the uncapped speed; SetStepParams works out the braking speed again before
// the next crowd step.
void NavigationService::RefreshParams(NavMeshAgent* agent) {
    if (!crowd || agent->CrowdIndex() < 0) return;
    dtCrowdAgentParams p = ParamsOf(*agent, FilterIndex(agent->AreaMask()));
    crowd->updateAgentParameters(agent->CrowdIndex(), &p);
}

void NavigationService::FrameStart() {
    if (!crowd) return;
    // A Transform moved by game code takes its agent along (a teleport).
    for (NavMeshAgent* a : agents) {
        if (!a->IsAlive() || a->CrowdIndex() < 0) continue;
        Vector3 p = a->GetTransform()->Position();
        // The limit is a squared distance: a shift of more than 1 mm counts as a teleport.
        if (math::SqrMagnitude(p - a->LastPlacedPosition()) > 1e-6f) {
            // Place gives the agent a new crowd slot without a target, so one that was under way
            // has to be planned again.
            bool replan = a->HasPath() || a->PathPending();
            if (Place(a, p) && replan) RequestPath(a);
        }
    }
    // Planning follows the teleports, so that it starts from the new positions and includes the
    // requests just added.
    PlanPending();
    MoveAgents(Engine::Get().GetTime().deltaTime);
}

void NavigationService::PlanPending() {
    // The queue is moved out first, so a request made during planning waits for the next frame
    // instead of changing the list being walked.
    auto batch = std::move(pending);
    pending.clear();
    dtNavMeshQuery* query = navMesh->Query();
    for (NavMeshAgent* a : batch) {
        if (!a->IsAlive() || a->CrowdIndex() < 0) continue;
        dtCrowdAgent* ag = crowd->getEditableAgent(a->CrowdIndex());
        const dtQueryFilter& filter = QueryFilter(*a);
        NavMeshPath path;
        dtPolyRef startRef = ag->corridor.getFirstPoly(), endRef = 0;
        float endPt[3];
        const Vector3& goal = a->Destination();
        // endRef stays 0 when no polygon allowed by the filter lies in the search box around the
        // goal, and findPath is then skipped.
        query->findNearestPoly(&goal.x, crowd->getQueryHalfExtents(), &filter, &endRef, endPt);
        dtPolyRef polys[kMaxPathPolys];
        int npolys = 0;
        if (startRef && endRef)
            query->findPath(startRef, endRef, ag->npos, endPt, &filter, polys, &npolys, kMaxPathPolys);
        // The path is still as constructed, invalid and without corners, which is how the agent
        // learns of the failure.
        if (npolys == 0) {
            crowd->resetMoveTarget(a->CrowdIndex());
            a->MarkPathPlanned(path);
            continue;
        }
        // For an unreachable goal findPath returns the route to the polygon it found nearest to
        // it, so a last polygon other than endRef marks a partial path.
        bool partial = polys[npolys - 1] != endRef;
        // Moves the end point onto the last polygon reached, so that target and corridor agree.
        if (partial) query->closestPointOnPoly(polys[npolys - 1], endPt, endPt, nullptr);
        // Hand the planned corridor to the crowd directly, so that the path is ready this frame.
        ag->corridor.setCorridor(endPt, polys, npolys);
        ag->targetRef = polys[npolys - 1];
        dtVcopy(ag->targetPos, endPt);
        // A valid target with no queued search and no replan flag makes the crowd follow this
        // corridor instead of starting a search of its own.
        ag->targetState = DT_CROWDAGENT_TARGET_VALID;
        ag->targetReplan = false;
        ag->targetReplanTime = 0;
        ag->targetPathqRef = DT_PATHQ_INVALID;
        ag->partial = partial;
        path.status = partial ? NavMeshPathStatus::PathPartial : NavMeshPathStatus::PathComplete;
        // Only the start is filled in here; MoveAgents runs next and adds the corners ahead.
        path.corners.push_back(a->GetTransform()->Position());
        // A flag left from the previous trip would keep MoveAgents from reading the new corridor.
        a->SetArrived(false);
        a->MarkPathPlanned(path);
    }
}

const dtQueryFilter& NavigationService::QueryFilter(const NavMeshAgent& a) {
    // The crowd's own filter when it is the agent's; a shared one past the crowd's few filters.
    const dtCrowdAgent* ag = crowd->getAgent(a.CrowdIndex());
    size_t index = ag->params.queryFilterType;
    // The mask is compared too, since slot 0 is also handed to agents whose own mask found no
    // room.
    if (index < filterMasks.size() && filterMasks[index] == a.AreaMask())
        return *crowd->getFilter(static_cast<int>(index));
    *overflowFilter = FilterFor(a.AreaMask());
    // The shared filter is rewritten for each agent that needs it, so this reference must be used
    // before the next call.
    return *overflowFilter;
}

void NavigationService::SetStepParams(NavMeshAgent* a) {
    // Slow down in time to stop at the end (the crowd alone overshoots at our speeds); idle agents
    // skip avoidance. Parameters are only written when they change.
    float maxSpeed = FreeSpeed(*a);
    if (a->HasPath() && !a->Arrived()) {
        float left = std::max(a->RemainingDistance() - a->StoppingDistance(), 0.f);
        // Braking from speed v takes v * v / (2 * acceleration): with acceleration 8 and 1 m left,
        // the cap is 4 m/s. The 0.3 floor lets the agent creep over the last bit, while the outer
        // min still holds a stopped agent at 0.
        maxSpeed = std::min(maxSpeed, std::max(std::sqrt(2 * a->Acceleration() * left), 0.3f));
    }
    const dtCrowdAgent* ag = crowd->getAgent(a->CrowdIndex());
    bool newSpeed = std::abs(ag->params.maxSpeed - maxSpeed) > 1e-3f;
    unsigned char flags = ag->targetState == DT_CROWDAGENT_TARGET_NONE ? kIdleFlags : kWalkFlags;
    if (!newSpeed && ag->params.updateFlags == flags) return;
    dtCrowdAgentParams p = ParamsOf(*a, FilterIndex(a->AreaMask()));
    // ParamsOf fills in the uncapped speed, so it is replaced even when only the flags changed.
    p.maxSpeed = newSpeed ? maxSpeed : ag->params.maxSpeed;
    p.updateFlags = flags;
    crowd->updateAgentParameters(a->CrowdIndex(), &p);
}

void NavigationService::MoveAgents(float dt) {
    for (NavMeshAgent* a : agents)
        if (a->IsAlive() && a->CrowdIndex() >= 0) SetStepParams(a);
    // At dt 0 the crowd is not stepped, but the loop below still runs, so paths planned this frame
    // get their corners.
    if (dt > 0) crowd->update(dt, nullptr);
    dtNavMeshQuery* query = navMesh->Query();
    for (NavMeshAgent* a : agents) {
        if (!a->IsAlive() || a->CrowdIndex() < 0) continue;
        dtCrowdAgent* ag = crowd->getEditableAgent(a->CrowdIndex());
        Vector3 pos(ag->npos[0], ag->npos[1], ag->npos[2]);
        Vector3 vel(ag->vel[0], ag->vel[1], ag->vel[2]);
        Transform* t = a->GetTransform();
        t->SetPosition(pos);
        // Marks this move as the service's own, so that FrameStart does not take it for a
        // teleport.
        a->SetLastPlacedPosition(t->Position());
        a->SetMotion(vel, Vector3(ag->dvel[0], ag->dvel[1], ag->dvel[2]));

        // Only horizontal velocity turns the agent, so slopes do not tilt it. At 0.1 m/s or less
        // (0.01 squared) it keeps its heading, which also avoids normalizing a zero vector.
        Vector3 flat(vel.x, 0, vel.z);
        if (a->AngularSpeed() > 0 && a->UpdateRotation() && math::SqrMagnitude(flat) > 0.01f) {
            Quaternion target = math::LookRotation(math::Normalized(flat));
            t->SetRotation(math::RotateTowards(t->Rotation(), target, a->AngularSpeed() * dt));
        }

        if (!a->HasPath()) continue;
        NavMeshPath& path = scratchPath;
        path.corners.clear();
        path.status = a->PathStatus();
        // The path begins at the agent's present position, so its Length is the distance still to
        // go.
        path.corners.push_back(pos);
        bool reachesEnd = false;
        if (!a->Arrived() && ag->targetState == DT_CROWDAGENT_TARGET_VALID) {
            float verts[kMaxCorners * 3];
            unsigned char flags[kMaxCorners];
            dtPolyRef refs[kMaxCorners];
            int n = ag->corridor.findCorners(verts, flags, refs, kMaxCorners, query, &QueryFilter(*a));
            for (int i = 0; i < n; ++i) {
                Vector3 c(verts[i * 3], verts[i * 3 + 1], verts[i * 3 + 2]);
                // Leaves out a corner within 0.1 mm of the one before, so that no leg has zero
                // length.
                if (math::SqrMagnitude(c - path.corners.back()) > 1e-8f) path.corners.push_back(c);
            }
            // The end flag marks the corridor's final point. Without it the path goes on past the
            // fetched corners, and a short Length would not mean the goal is near.
            reachesEnd = n > 0 && (flags[n - 1] & DT_STRAIGHTPATH_END);
            // findCorners drops corners right beside the agent, so an empty result is taken as
            // standing at the end.
            if (n == 0) reachesEnd = true;
        } else if (a->Path().corners.size() > 1) {
            // With no corridor to follow, the last corner of the old path is carried over so that
            // the path keeps its end.
            path.corners.push_back(a->Path().corners.back());
        }
        // With a stopping distance of 0 the agent still arrives, once 5 cm or less of the path is
        // left. This is worked out before SwapPath changes what path holds.
        bool arrives = !a->Arrived() && reachesEnd && path.Length() <= std::max(a->StoppingDistance(), 0.05f);
        a->SwapPath(path);
        if (arrives) {
            a->SetArrived(true);
            // Without a target, SetStepParams gives the agent the idle flags from the next frame
            // on.
            crowd->resetMoveTarget(a->CrowdIndex());
        }
    }
}

}  // namespace kestrel::engine
