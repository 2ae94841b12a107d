/*
 * Gathers findings about a map from three sides: its definition alone, a navigation mesh, and a
 * built scene. Checker handles the definition: its section checks run in turn over one map and one
 * MapGeometry and add to a shared list, so one broken rule seldom hides the others. Sections
 * return early only where later tests would have nothing sound to work on. The path and scene
 * checks keep their own lists and don't run the definition checks first.
 */
#include "game/world/MapValidator.h"

#include "game/catalogue/MapsManager.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>

#include "engine/core/Scene.h"
#include "engine/nav/NavMesh.h"
#include "engine/physics/colliders/Collider.h"
#include "game/bots/BotsWaypointsManager.h"
#include "game/match/PatrolPoint.h"
#include "game/match/bomb/BombPlaceManager.h"
#include "game/world/MapGeometry.h"

namespace kestrel::world {

using engine::Transform;

namespace {

const char* ModeName(GameMode m) { return m == GameMode::Classic ? "Classic" : "GunGame"; }
const char* TeamName(Team t) { return t == Team::CT ? "CT" : t == Team::T ? "T" : "Null"; }

// snprintf stops at the end of the buffer, so a huge coordinate shortens the message instead of
// overrunning it.
std::string Format(const Vector3& v) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "(%.2f, %.2f, %.2f)", v.x, v.y, v.z);
    return buf;
}

std::string Metres(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f m", v);
    return buf;
}

// A point on a face counts as outside. Passing the midpoint of `lo` and `hi` turns this into a
// test that lo < hi on each axis: 0 and 2 give 1, which lies between them, while 2 and 0 also give
// 1, which is not above 2.
bool StrictlyInside(const Vector3& p, const Vector3& lo, const Vector3& hi) {
    return p.x > lo.x && p.y > lo.y && p.z > lo.z && p.x < hi.x && p.y < hi.y && p.z < hi.z;
}

// The first corner of the square of `radius` around `centre` (x and z) for which `test` holds.
template <class F>
std::optional<Vector3> FirstCornerWhere(const Vector3& centre, float radius, F&& test) {
    // Corners keep the height of `centre`, and the search stops at the first hit, so a caller
    // reports one place even if several corners fail.
    for (float dx : {-radius, radius})
        for (float dz : {-radius, radius})
            if (Vector3 c = centre + Vector3(dx, 0, dz); test(c)) return c;
    return std::nullopt;
}

// Good for a single Run, which moves the findings out. It refers to the caller's map, which must
// outlive it.
class Checker {
public:
    explicit Checker(const MapDefinition& map) : map(map), geometry(map) {}

    std::vector<std::string> Run() {
        if (map.modes.empty()) Add("modes: the map is played in no mode");
        if (map.lights.empty()) Add("lights: none");
        CheckGeometry();
        CheckSpawnPoints();
        CheckPatrolPoints();
        CheckBombSites();
        CheckLadders();
        return std::move(findings);
    }

private:
    void Add(std::string finding) { findings.push_back(std::move(finding)); }

    void CheckGeometry() {
        // Only the ground plan is limited, not the height. Bounds from -30 to 30 on x span 60 m
        // and pass; a solid that pushes the upper bound to 70 makes it 100 m, over the limit of
        // 85.
        auto [lo, hi] = geometry.Bounds();
        for (int axis : {0, 2}) {
            float side = hi[axis] - lo[axis];
            if (side < MapValidator::kMinSide || side > MapValidator::kMaxSide)
                Add(std::string("geometry: ") + (axis == 0 ? "x" : "z") + " spans " + Metres(side) + ", outside " +
                    Metres(MapValidator::kMinSide) + " to " + Metres(MapValidator::kMaxSide));
        }
        for (size_t i = 0; i < map.geometry.size(); ++i) {
            // The top decides, so a solid reaching from -60 up to -40 passes, while one whose top
            // is exactly -50 is reported.
            if (SolidGeometry(map.geometry[i]).Top() <= MapValidator::kOutOfBoundsHeight)
                Add("geometry/" + std::to_string(i) + ": lies below the out-of-bounds height -50");
        }
    }

    // A marker must stand on a floor above -50, not inside a wall.
    void CheckStanding(const std::string& where, const Vector3& p) {
        // Stops here so that a marker far down gets one finding, not a second one about its
        // missing floor.
        if (p.y <= MapValidator::kOutOfBoundsHeight) {
            Add(where + ": at " + Format(p) + ", below the out-of-bounds height -50");
            return;
        }
        // The subtraction limits how far the floor may lie below the marker: with a floor at 1.0,
        // a marker at 1.2 passes and one at 1.5 is reported. A floor above the marker gives a
        // negative difference and passes that test, so the upward limit rests on the tolerance
        // given to GroundBelow. The wall test probes 1 m higher, clear of the floor the marker
        // stands on.
        auto ground = geometry.GroundBelow(p, MapValidator::kGroundTolerance);
        if (!ground || p.y - *ground > MapValidator::kGroundTolerance)
            Add(where + ": no floor under " + Format(p));
        else if (geometry.InsideAnySolid(p + Vector3(0, 1.0f, 0)))
            Add(where + ": inside geometry at " + Format(p));
    }

    // Tests each point alone first, then the points of each mode and team as a group, since
    // numbers, buy zone and spacing depend on who spawns together.
    void CheckSpawnPoints() {
        const auto& points = map.spawnPoints;
        for (size_t i = 0; i < points.size(); ++i) {
            std::string where = "spawnPoints/" + std::to_string(i);
            if (points[i].modes.empty()) Add(where + ": used in no mode");
            CheckStanding(where, points[i].position);
        }
        // A point may serve several modes and then belongs to a group in each, so two points too
        // close together are reported once for every mode they share.
        for (GameMode mode : map.modes) {
            for (Team team : {Team::CT, Team::T}) {
                // Holds indices into `points`, so that findings can name the entry in the map's
                // own list.
                std::vector<size_t> own;
                for (size_t i = 0; i < points.size(); ++i) {
                    const auto& p = points[i];
                    if (p.team == team && std::find(p.modes.begin(), p.modes.end(), mode) != p.modes.end())
                        own.push_back(i);
                }
                std::string what = std::string(TeamName(team)) + " points for " + ModeName(mode);
                // Both limits are inclusive: 5 to 8 points pass, 4 or 9 add a finding.
                if (static_cast<int>(own.size()) < MapValidator::kMinSpawnPointsPerTeam) {
                    Add("spawnPoints: " + std::to_string(own.size()) + " " + what + ", needs " +
                        std::to_string(MapValidator::kMinSpawnPointsPerTeam));
                }
                if (static_cast<int>(own.size()) > MapValidator::kMaxSpawnPointsPerTeam) {
                    Add("spawnPoints: " + std::to_string(own.size()) + " " + what + ", at most " +
                        std::to_string(MapValidator::kMaxSpawnPointsPerTeam));
                }
                // An empty group has been reported above as too small; going on would divide by
                // zero when the centre is taken.
                if (own.empty()) continue;
                // The buy zone centre is the mean of the group's positions. Five points in a row
                // at x = 0, 2, 4, 6 and 8 have their centre at 4, so the outer ones are 4 m away
                // and need a shop radius of at least 4. Moving one point shifts the centre and can
                // push another point out.
                Vector3 centre(0.f);
                for (size_t i : own) centre += points[i].position;
                centre /= static_cast<float>(own.size());
                for (size_t i : own) {
                    float d = engine::math::Distance(points[i].position, centre);
                    if (d > map.shopRadius)
                        Add("spawnPoints/" + std::to_string(i) + ": " + Metres(d) + " from the " + what +
                            " buy zone centre, outside the shop radius " + Metres(map.shopRadius));
                    // The test j > i takes each pair once and keeps a point from being compared
                    // with itself at distance 0.
                    for (size_t j : own) {
                        float apart = engine::math::Distance(points[i].position, points[j].position);
                        if (j > i && apart < MapValidator::kMinSpawnSpacing)
                            Add("spawnPoints/" + std::to_string(i) + ": only " + Metres(apart) +
                                " from spawnPoints/" + std::to_string(j) + ", needs " +
                                Metres(MapValidator::kMinSpawnSpacing));
                    }
                }
            }
        }
    }

    // Shared by ordinary points, guard points and bomb points; `where` is the path that starts
    // each finding.
    void CheckPatrolPoint(const std::string& where, const PatrolPointDefinition& p) {
        auto spots = static_cast<int>(p.lookSpots.size());
        if (spots < MapValidator::kMinLookSpots || spots > MapValidator::kMaxLookSpots)
            Add(where + ": " + std::to_string(spots) + " look spots, needs 2 to 4");
        CheckStanding(where, p.position);
        // Bots stop anywhere in the square of `radius` around the point: all of it must be floor.
        auto offFloor = FirstCornerWhere(p.position, p.radius, [&](const Vector3& corner) {
            // A corner may differ more from the point than a marker may from its own floor. For a
            // point at height 1.0, a corner floor at 0.5 is 0.5 m off and accepted, one at 0.3 is
            // 0.7 m off and counts as off the floor. The wall probe sits 0.5 m up, so the floor
            // itself doesn't trigger it.
            auto ground = geometry.GroundBelow(corner, 0.5f);
            return !ground || std::fabs(*ground - p.position.y) > 0.6f ||
                   geometry.InsideAnySolid(corner + Vector3(0, 0.5f, 0));
        });
        if (offFloor)
            Add(where + ": the go area of radius " + Metres(p.radius) + " reaches off the floor at " + Format(*offFloor));
    }

    void CheckPatrolPoints() {
        const auto& wp = map.waypoints;
        // Points that belong to a bomb site are checked from CheckSite instead, so that their
        // findings carry the site's path.
        for (size_t i = 0; i < wp.patrolPoints.size(); ++i)
            CheckPatrolPoint("waypoints/patrolPoints/" + std::to_string(i), wp.patrolPoints[i]);
        // Names are compared pair by pair, so three points sharing a name give three findings.
        // ValidatePaths identifies points by name in its messages.
        auto all = wp.AllPatrolPoints();
        for (size_t i = 0; i < all.size(); ++i)
            for (size_t j = i + 1; j < all.size(); ++j)
                if (all[i]->name == all[j]->name) Add("waypoints: two patrol points are named \"" + all[i]->name + "\"");
        int total = static_cast<int>(all.size());
        if (total < MapValidator::kMinPatrolPoints)
            Add("waypoints: " + std::to_string(total) + " patrol points, needs " +
                std::to_string(MapValidator::kMinPatrolPoints));
        // Spawn points of both teams are counted, and all but one are taken to be bots. With 12
        // patrol points, 12 spawn points mean 11 bots and pass, while 13 mean 12 bots and are
        // reported. The floor at 0 makes a mode without spawn points still ask for one patrol
        // point.
        for (GameMode mode : map.modes) {
            int spawns = static_cast<int>(std::count_if(map.spawnPoints.begin(), map.spawnPoints.end(), [&](const auto& s) {
                return std::find(s.modes.begin(), s.modes.end(), mode) != s.modes.end();
            }));
            int bots = std::max(0, spawns - 1);
            if (total <= bots)
                Add("waypoints: " + std::to_string(total) + " patrol points for " + std::to_string(bots) + " bots in " +
                    ModeName(mode) + ", needs more points than bots");
        }
        // Bound to this one map id; other maps may leave a team without any point that prefers it.
        if (map.id == "overkill") {
            for (Team team : {Team::CT, Team::T}) {
                if (std::none_of(all.begin(), all.end(), [&](const auto* p) { return p->preferredTeam == team; }))
                    Add(std::string("waypoints: no patrol point prefers ") + TeamName(team) +
                        " (a bot's first point is one its own team does not prefer)");
            }
        }
    }

    void CheckSite(const std::string& where, const BombSiteDefinition& site) {
        // The midpoint test catches a box that is inverted or flat on some axis. Nothing lies
        // strictly inside such a box, so the check ends here instead of reporting each position in
        // it.
        if (!StrictlyInside((site.boxMin + site.boxMax) * 0.5f, site.boxMin, site.boxMax)) {
            Add(where + ": boxMin " + Format(site.boxMin) + " is not below boxMax " + Format(site.boxMax) + " on every axis");
            return;
        }
        const auto& bp = site.bombPoint;
        CheckPatrolPoint(where + "/bombPoint", bp);
        // The corners are tested at the bomb point's own height, so a box that starts at or above
        // that height yields this finding and the next one.
        if (auto outside = FirstCornerWhere(bp.position, bp.radius, [&](const Vector3& c) {
                return !StrictlyInside(c, site.boxMin, site.boxMax);
            }))
            Add(where + "/bombPoint: the go area reaches outside the site box at " + Format(*outside));
        if (site.boxMin.y >= bp.position.y)
            Add(where + "/boxMin: the site box must start below the floor at " + Metres(bp.position.y));
        // With the bomb point at height 2.0 the box must reach above 3.8: a top at 3.5 is
        // reported, one at 4.0 passes.
        if (site.boxMax.y <= bp.position.y + MapValidator::kHeadHeight)
            Add(where + "/boxMax: the site box must reach above head height (" +
                Metres(bp.position.y + MapValidator::kHeadHeight) + ")");
        if (!StrictlyInside(site.bomb, site.boxMin, site.boxMax))
            Add(where + "/bomb: the bomb model at " + Format(site.bomb) + " lies outside the site box");
        if (site.patrolPoints.empty()) Add(where + "/patrolPoints: a site needs guard points");
        for (size_t i = 0; i < site.patrolPoints.size(); ++i)
            CheckPatrolPoint(where + "/patrolPoints/" + std::to_string(i), site.patrolPoints[i]);
    }

    void CheckBombSites() {
        const auto& sites = map.waypoints.bombSites;
        // Sites are required with the classic mode and unwelcome without it. Unwelcome sites are
        // still checked in full, so their own faults show in the same run.
        bool classic = map.HasMode(GameMode::Classic);
        if (classic && !sites) {
            Add("waypoints/bombSites: a classic map needs two bomb sites");
            return;
        }
        if (!sites) return;
        if (!classic) Add("waypoints/bombSites: bomb sites on a map with no classic mode");
        CheckSite("waypoints/bombSites/a", sites->a);
        CheckSite("waypoints/bombSites/b", sites->b);
        // Two axis-aligned boxes are apart when a gap separates them on at least one axis.
        // Touching counts as apart: if A ends at x = 10 and B starts at x = 10, they pass; if B
        // starts at 9, the gap has to be on y or z.
        bool apart = sites->a.boxMax.x <= sites->b.boxMin.x || sites->b.boxMax.x <= sites->a.boxMin.x ||
                     sites->a.boxMax.z <= sites->b.boxMin.z || sites->b.boxMax.z <= sites->a.boxMin.z ||
                     sites->a.boxMax.y <= sites->b.boxMin.y || sites->b.boxMax.y <= sites->a.boxMin.y;
        if (!apart) Add("waypoints/bombSites: the boxes of A and B overlap");
    }

    void CheckLadders() {
        for (size_t i = 0; i < map.ladders.size(); ++i) {
            const auto& l = map.ladders[i];
            // A ladder volume needs thickness on all three axes: with x = 3 in both corners the
            // midpoint is 3 too, which is not strictly inside.
            if (!StrictlyInside((l.lower + l.upper) * 0.5f, l.lower, l.upper))
                Add("ladders/" + std::to_string(i) + ": lower " + Format(l.lower) + " is not below upper " + Format(l.upper));
        }
    }

    const MapDefinition& map;
    MapGeometry geometry;
    std::vector<std::string> findings;
};

}  // namespace

std::vector<std::string> MapValidator::Validate(const MapDefinition& map) { return Checker(map).Run(); }

// Tries each spawn point against each patrol point, whatever its mode or team, and adds at most
// one finding per patrol point so that an unreachable one doesn't flood the list.
std::vector<std::string> MapValidator::ValidatePaths(const MapDefinition& map, const engine::NavMesh& navMesh) {
    std::vector<std::string> findings;
    for (const PatrolPointDefinition* target : map.waypoints.AllPatrolPoints()) {
        std::vector<size_t> failed;
        for (size_t i = 0; i < map.spawnPoints.size(); ++i) {
            engine::NavMeshPath path;
            // A complete status isn't enough: the last corner must also lie within
            // kPathEndTolerance of the goal. The emptiness test has to come before corners.back(),
            // which is undefined on an empty list.
            bool ok = navMesh.CalculatePath(map.spawnPoints[i].position, target->position, engine::NavMesh::kAllAreas, path) &&
                      path.status == engine::NavMeshPathStatus::PathComplete && !path.corners.empty() &&
                      engine::math::Distance(path.corners.back(), target->position) <= kPathEndTolerance;
            if (!ok) failed.push_back(i);
        }
        if (failed.empty()) continue;
        // Spawn points 2, 5 and 7 failing read as "spawnPoints/2 and 2 other spawn points".
        std::string from = "spawnPoints/" + std::to_string(failed[0]);
        if (failed.size() > 1) from += " and " + std::to_string(failed.size() - 1) + " other spawn points";
        findings.push_back("navigation: no path from " + from + " to patrol point \"" + target->name + "\" at " +
                           Format(target->position));
    }
    return findings;
}

// The first pass collects the patrol points and the waypoint root, the second looks at collider
// tags. The remaining checks compare the hierarchy with the lists that the root and the bomb sites
// hold.
std::vector<std::string> MapValidator::ValidateScene(const engine::Scene& scene) {
    std::vector<std::string> findings;
    std::vector<PatrolPoint*> points;
    // If several objects carry this component, the last one found is used.
    BotsWaypointsManager* root = nullptr;
    for (const auto& go : scene.Objects()) {
        if (!go->IsAlive()) continue;
        if (auto* p = go->GetComponent<PatrolPoint>()) points.push_back(p);
        if (auto* w = go->GetComponent<BotsWaypointsManager>()) root = w;
    }
    for (const auto& go : scene.Objects()) {
        if (!go->IsAlive()) continue;
        const std::string& tag = go->Tag();
        // Tags are compared exactly, including case, and a collider on a live object with another
        // tag is reported.
        bool surface = tag == "Concrete" || tag == "Metal" || tag == "Dirt";
        if (!surface && !go->GetComponents<engine::Collider>().empty())
            findings.push_back("scene: collider on \"" + go->Name() + "\" tagged \"" + tag + "\", not a surface");
    }
    // The checks below all start from the root, so without it the findings so far are returned.
    if (!root) {
        findings.push_back("scene: no BotsWaypointsManager");
        return findings;
    }
    if (root->patrolPoints.size() != points.size())
        findings.push_back("scene: the waypoint root holds " + std::to_string(root->patrolPoints.size()) + " of " +
                           std::to_string(points.size()) + " patrol points");
    // Having no bomb sites is no finding here; the zone checks are then skipped and no point
    // counts as listed.
    auto* sites = root->GetComponentInChildren<BombPlaceManager>(true);
    if (sites) {
        // The site test the plant buttons use must hold all over each bomb point's go area.
        for (Plant plant : {Plant::A, Plant::B}) {
            const auto& point = plant == Plant::A ? sites->aBombPatrolPoint : sites->bBombPatrolPoint;
            const char* letter = plant == Plant::A ? "A" : "B";
            if (!point) {
                findings.push_back(std::string("scene: site ") + letter + " has no bomb point");
                continue;
            }
            // Corners are tested 5 cm above the point's own position.
            Vector3 p = point->GetTransform()->Position() + Vector3(0, 0.05f, 0);
            if (FirstCornerWhere(p, point->radius, [&](const Vector3& c) { return !sites->IsInsideSite(plant, c); }))
                findings.push_back(std::string("scene: part of site ") + letter +
                                   "'s bomb point area is outside its plant zone");
        }
    }
    for (PatrolPoint* p : points) {
        // Look spots are the children of the point's transform. Only the lower limit is applied
        // here; the upper one is checked on the definition.
        Transform* t = p->GetTransform();
        if (t->ChildCount() < MapValidator::kMinLookSpots)
            findings.push_back("scene: patrol point \"" + p->Name() + "\" has " + std::to_string(t->ChildCount()) +
                               " look spots");
        // Where a point hangs in the hierarchy and whether a site refers to it are found
        // separately and must agree. Comparing the two flags catches both mistakes: a point under
        // the sites that no site lists, and a listed point placed elsewhere.
        bool underSite = p->GetComponentInParent<BombPlaceManager>(true) != nullptr;
        bool listed = false;
        if (sites) {
            for (const auto* list : {&sites->aPatrolPoints, &sites->bPatrolPoints})
                for (const auto& r : *list) listed = listed || r.Get() == p;
            listed = listed || sites->aBombPatrolPoint.Get() == p || sites->bBombPatrolPoint.Get() == p;
        }
        if (underSite != listed)
            findings.push_back("scene: patrol point \"" + p->Name() + "\" " +
                               (underSite ? "is under the bomb sites but no site lists it"
                                          : "is listed by a site but not under the bomb sites"));
    }
    return findings;
}

std::vector<std::string> MapValidator::ValidatePlayable(const MapDefinition& map) {
    std::vector<std::string> findings = Validate(map);
    // Map::Menu is taken to mean that the id is not in the catalogue; such a map has to meet only
    // the rules of Validate.
    if (Map catalogued = MapsManager::GetMapById(map.id); catalogued != Map::Menu) {
        GameMode mode = MapsManager::GetMapGameMode(catalogued);
        // The catalogue's mode must be among the map's modes; further modes are allowed.
        if (!map.HasMode(mode))
            findings.push_back("modes: must include the map's mode " +
                               std::string(mode == GameMode::Classic ? "Classic" : "GunGame"));
    }
    return findings;
}

}  // namespace kestrel::world
