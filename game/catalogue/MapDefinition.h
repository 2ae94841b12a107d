#pragma once
// A map as authored in content/maps/<id>.json: static geometry, markers and views. Plain data;
// MapParser fills it, MapValidator judges it, MapSceneLoader turns it into a scene.

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "game/catalogue/GameMode.h"
#include "game/catalogue/Team.h"

namespace kestrel::world {

using engine::Color;
using engine::Vector3;

// Surface tags of map colliders; hit effects and footsteps read them from the collider's tag.
enum class Surface { Concrete, Metal, Dirt };

enum class SolidShape {
    Box,     // a plain block
    Ramp,    // a wedge rising along its local +Z from the bottom to the top of its box
    Stairs,  // `steps` equal steps rising along its local +Z
};

// One piece of static geometry, placed by the centre of its bounding box and turned about Y.
struct Solid {
    SolidShape shape = SolidShape::Box;
    Vector3 center{0.f};
    Vector3 size{1.f};
    float yaw = 0;
    int steps = 0;  // stairs only
    Surface surface = Surface::Concrete;
    Color color{0.7f, 0.7f, 0.7f};
};

struct SpawnPointDefinition {
    Team team = Team::CT;
    std::vector<GameMode> modes;
    Vector3 position{0.f};
    float yaw = 0;
};

// A place bots walk to; the look spots are offsets from the point that a bot turns to face.
struct PatrolPointDefinition {
    std::string name;
    Vector3 position{0.f};
    float radius = 1;
    Team preferredTeam = Team::Null;
    std::vector<Vector3> lookSpots;
};

struct BombSiteDefinition {
    Vector3 boxMin{0.f};
    Vector3 boxMax{0.f};
    Vector3 bomb{0.f};  // where the bomb model sits; also the site's reference point
    PatrolPointDefinition bombPoint;
    std::vector<PatrolPointDefinition> patrolPoints;  // guard points around the site
};

struct BombSitesDefinition {
    BombSiteDefinition a;
    BombSiteDefinition b;
};

struct WaypointsDefinition {
    std::vector<PatrolPointDefinition> patrolPoints;
    std::optional<BombSitesDefinition> bombSites;

    // Ordinary points, then per site its bomb point and guard points: the scene's order.
    std::vector<const PatrolPointDefinition*> AllPatrolPoints() const;
};

struct LadderDefinition {
    Vector3 position{0.f};
    Vector3 lower{0.f};  // corner offsets from the position
    Vector3 upper{0.f};
};

enum class LightType { Directional, Point };

struct LightDefinition {
    LightType type = LightType::Directional;
    Color color{1, 1, 1};
    float intensity = 1;
    Vector3 position{0.f};  // point lights
    Vector3 rotation{0.f};  // Euler angles, directional lights
    float range = 10;       // point lights
};

struct SkyDefinition {
    Color top{0.4f, 0.6f, 0.9f};
    Color horizon{0.8f, 0.85f, 0.9f};
    Color ambient{0.4f, 0.4f, 0.4f};
};

struct CameraPose {
    Vector3 position{0.f};
    Vector3 rotation{0.f};  // Euler angles
    float fieldOfView = 60;
};

struct MapDefinition {
    static constexpr int kFormatVersion = 1;

    std::string id;           // the file name without extension ("desert_2")
    std::string displayName;  // "Desert 2"
    std::vector<GameMode> modes;
    float shopRadius = 5;
    SkyDefinition sky;
    std::vector<LightDefinition> lights;
    CameraPose overviewCamera;
    std::vector<CameraPose> menuCameraPath;
    std::vector<Solid> geometry;
    std::vector<SpawnPointDefinition> spawnPoints;  // in map order
    WaypointsDefinition waypoints;
    std::vector<LadderDefinition> ladders;

    bool HasMode(GameMode mode) const;
};

const char* ToString(Surface surface);

}  // namespace kestrel::world
