/*
 * Builds a scene from a map definition, one Build* step per part of the tree. LoadMatch and
 * LoadBackdrop choose the steps; both create colliders, drawn meshes and views, and only a match
 * gets navigation and markers. The steps read the definition and not each other's objects, while
 * the components they add find one another through the hierarchy, so root names and parent links
 * matter. Sky and ambient colours go to the shared render settings instead of scene objects.
 */
#include "game/world/MapSceneLoader.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavigationService.h"
#include "engine/physics/colliders/BoxCollider.h"
#include "engine/physics/colliders/MeshCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/mesh/MeshBuilder.h"
#include "engine/render/mesh/MeshRenderer.h"
#include "engine/render/mesh/StaticBatcher.h"
#include "game/bots/BotsWaypointsManager.h"
#include "game/combat/Ladder.h"
#include "game/combat/LaddersManager.h"
#include "game/match/PatrolPoint.h"
#include "game/match/SpawnPoint.h"
#include "game/match/bomb/BombPlaceManager.h"
#include "game/world/ContentPaths.h"
#include "game/world/MapNavigation.h"
#include "game/world/SolidGeometry.h"
#include "game/world/surfaces/MapOcclusion.h"
#include "game/world/surfaces/SolidSurfaceMesh.h"
#include "game/world/surfaces/SurfaceLook.h"
#include "game/world/surfaces/SurfaceMaterials.h"

namespace kestrel::world {

using engine::GameObject;
using engine::Transform;

namespace {

const char* ShapeName(SolidShape s) {
    switch (s) {
        case SolidShape::Box: return "Box";
        case SolidShape::Ramp: return "Ramp";
        case SolidShape::Stairs: return "Stairs";
    }
    // Reached only by a value outside the enum.
    return "Solid";
}

// Sets the position in world space, so map coordinates hold whatever the parent is.
GameObject* Marker(std::string name, const Vector3& position, Transform* parent) {
    GameObject* go = GameObject::Create(std::move(name), parent);
    go->GetTransform()->SetPosition(position);
    return go;
}

// Used for free patrol points, site guards and the bomb point alike; the parent decides which
// manager finds the point beneath it.
PatrolPoint* BuildPatrolPoint(const PatrolPointDefinition& def, Transform* parent) {
    GameObject* go = Marker(def.name, def.position, parent);
    auto* point = go->AddComponent<PatrolPoint>();
    point->radius = def.radius;
    point->preferredTeam = def.preferredTeam;
    for (size_t i = 0; i < def.lookSpots.size(); ++i) {
        GameObject* spot = GameObject::Create("Look " + std::to_string(i), go->GetTransform());
        // Look spots are offsets from their point, unlike the other positions in the map. The
        // point is not rotated here, so a point at (10, 0, 5) with a spot of (0, 0, 3) looks to
        // (10, 0, 8).
        spot->GetTransform()->SetLocalPosition(def.lookSpots[i]);
    }
    return point;
}

// `letter` picks both the object names and the manager's fields. Anything but "A" fills the B set.
void BuildSite(const BombSiteDefinition& site, const std::string& letter, BombPlaceManager& manager,
               Transform* parent) {
    bool a = letter == "A";
    Transform* lo = Marker("BombMin" + letter, site.boxMin, parent)->GetTransform();
    Transform* hi = Marker("BombMax" + letter, site.boxMax, parent)->GetTransform();
    GameObject* bomb = Marker("Bomb" + letter, site.bomb, parent);
    bomb->SetActive(false);  // shown when a bomb is planted there
    PatrolPoint* bombPoint = BuildPatrolPoint(site.bombPoint, parent);
    // The bomb point is not among the guards; the manager holds it in a field of its own.
    std::vector<engine::Ref<PatrolPoint>> guards;
    for (const auto& p : site.patrolPoints) guards.emplace_back(BuildPatrolPoint(p, parent));
    (a ? manager.bombMinA : manager.bombMinB).Reset(lo);
    (a ? manager.bombMaxA : manager.bombMaxB).Reset(hi);
    (a ? manager.bombA : manager.bombB).Reset(bomb);
    (a ? manager.aBombPatrolPoint : manager.bBombPatrolPoint).Reset(bombPoint);
    (a ? manager.aPatrolPoints : manager.bPatrolPoints) = std::move(guards);
}

}  // namespace

void MapSceneLoader::LoadMatch(const MapDefinition& map, std::shared_ptr<engine::NavMesh> navMesh) {
    // Held until the function returns. The steps below set fields after AddComponent, such as a
    // team or a radius, and the batch delays waking until those values are in place.
    engine::Engine::AwakeBatch batch;
    BuildGeometry(map);
    BuildMeshes(map);
    // Works from the map data and not from the colliders, so its place among these steps is free.
    BuildNavigation(map, std::move(navMesh));
    BuildSpawnPoints(map);
    BuildWaypoints(map);
    BuildLadders(map);
    BuildViews(map);
}

// Needs no navigation mesh, so it never triggers a mesh build.
void MapSceneLoader::LoadBackdrop(const MapDefinition& map) {
    engine::Engine::AwakeBatch batch;
    BuildGeometry(map);
    BuildMeshes(map);
    BuildViews(map);
    BuildMenuCameraPath(map);
}

void MapSceneLoader::BuildGeometry(const MapDefinition& map) {
    GameObject* root = GameObject::Create(kGeometryRootName);
    for (size_t i = 0; i < map.geometry.size(); ++i) {
        const Solid& s = map.geometry[i];
        SolidGeometry shape(s);
        // The number is the solid's index in the map, so "Ramp 3" is the element at /geometry/3 in
        // the file and in parser errors.
        GameObject* part = GameObject::Create(std::string(ShapeName(s.shape)) + " " + std::to_string(i), root->GetTransform());
        part->SetTag(ToString(s.surface));
        // Position and yaw live on the object alone. The collider shapes added below are in local
        // space, and turning them as well would apply the yaw twice.
        part->GetTransform()->SetPositionAndRotation(s.center, engine::math::Euler(0, s.yaw, 0));
        // Boxes cannot form a slope, so a ramp gets its wedge as a mesh collider.
        if (s.shape == SolidShape::Ramp) {
            TriangleMesh wedge = shape.LocalTriangles();
            part->AddComponent<engine::MeshCollider>()->SetMesh(std::move(wedge.vertices), std::move(wedge.indices));
            continue;
        }
        // All boxes of a solid go on the same object, so stairs remain one object with one surface
        // tag.
        for (const LocalBox& box : shape.Boxes()) {
            auto* collider = part->AddComponent<engine::BoxCollider>();
            collider->SetCenter(box.center);
            collider->SetSize(box.size);
        }
    }
}

void MapSceneLoader::BuildMeshes(const MapDefinition& map) {
    // Textured per surface pattern, with the occlusion of the solids around baked in. Those
    // meshes are cut fine for the occlusion, so the shadow map gets the plain shapes instead.
    MapOcclusion occlusion(map);
    engine::StaticBatcher surfaces, shadows;
    // Shared by every solid and every later load; the size comes from the matrix given to the
    // batcher.
    static const auto box = engine::MeshBuilder::Box();
    static const auto ramp = engine::MeshBuilder::Ramp();
    // One plain material is enough, since these meshes appear only in the shadow map.
    static const auto caster = std::make_shared<engine::Material>(engine::Color(1, 1, 1));
    for (int i = 0; i < int(map.geometry.size()); ++i) {
        const Solid& s = map.geometry[size_t(i)];
        // The identity matrix means the surface mesh must already be in map space, with centre and
        // yaw applied.
        surfaces.Add(*SolidSurfaceMesh(map, i, occlusion), engine::Matrix4x4(1.f), SurfaceMaterials::For(PatternOf(s)),
                     s.color);
        engine::Quaternion turn = engine::math::Euler(0, s.yaw, 0);
        // Stairs are built at their real size, because the step count changes the shape, and
        // therefore use scale 1. Boxes and ramps stretch the shared mesh by s.size instead: a box
        // of (4, 3, 2) is the same mesh scaled by those numbers.
        if (s.shape == SolidShape::Stairs)
            shadows.Add(*engine::MeshBuilder::Stairs(s.size, s.steps), engine::math::TRS(s.center, turn, Vector3(1.f)),
                        caster);
        else
            shadows.Add(s.shape == SolidShape::Ramp ? *ramp : *box, engine::math::TRS(s.center, turn, s.size), caster);
    }
    engine::Transform* root = GameObject::Create(kMeshesRootName)->GetTransform();
    // Pairs with SetShadowsOnly below: the fine meshes are seen but cast nothing, the plain ones
    // cast but are not seen. Changing just one of the two would lose the shadows or cast them
    // twice.
    for (GameObject* part : surfaces.BuildInto(root))
        if (auto* r = part->GetComponent<engine::MeshRenderer>()) r->SetCastShadows(false);
    GameObject* casters = GameObject::Create("Shadow Casters", root);
    for (GameObject* part : shadows.BuildInto(casters->GetTransform()))
        if (auto* r = part->GetComponent<engine::MeshRenderer>()) r->SetShadowsOnly(true);
}

void MapSceneLoader::BuildNavigation(const MapDefinition& map, std::shared_ptr<engine::NavMesh> navMesh) {
    // A mesh passed in by the caller is used as it is, without a check that it belongs to this
    // map.
    if (!navMesh) {
        std::string error;
        navMesh = MapNavigation::Load(map, ContentPaths::CacheDir(), &error);
        if (!navMesh) {
            engine::LogError("map \"" + map.id + "\": no navigation mesh (" + error + ")");
            // Returns before the service is touched, and LoadMatch goes on with the remaining
            // steps.
            return;
        }
    }
    engine::NavigationService::Install(engine::Engine::Get()).SetNavMesh(std::move(navMesh));
}

void MapSceneLoader::BuildSpawnPoints(const MapDefinition& map) {
    GameObject* root = GameObject::Create(kSpawnPointsRootName);
    for (size_t i = 0; i < map.spawnPoints.size(); ++i) {
        const auto& def = map.spawnPoints[i];
        GameObject* go = Marker("SpawnPoint " + std::to_string(i), def.position, root->GetTransform());
        // Only yaw is stored for a spawn point, so pitch and roll are zero.
        go->GetTransform()->SetRotation(engine::math::Euler(0, def.yaw, 0));
        auto* point = go->AddComponent<SpawnPoint>();
        point->team = def.team;
        point->availableGameModes = def.modes;
    }
}

void MapSceneLoader::BuildWaypoints(const MapDefinition& map) {
    GameObject* root = GameObject::Create(kWaypointsRootName);
    for (const auto& p : map.waypoints.patrolPoints) BuildPatrolPoint(p, root->GetTransform());
    // A map without bomb sites gets no BombPlaceManager at all, so code looking for one has to
    // cope with its absence.
    if (const auto& sites = map.waypoints.bombSites) {
        GameObject* siteObject = GameObject::Create(kBombSitesName, root->GetTransform());
        auto* manager = siteObject->AddComponent<BombPlaceManager>();
        BuildSite(sites->a, "A", *manager, siteObject->GetTransform());
        BuildSite(sites->b, "B", *manager, siteObject->GetTransform());
    }
    // Added last: it collects the points below it when it wakes.
    root->AddComponent<BotsWaypointsManager>();
}

void MapSceneLoader::BuildLadders(const MapDefinition& map) {
    // No ladders means no root and no LaddersManager, unlike spawn points and waypoints, whose
    // roots exist even when empty.
    if (map.ladders.empty()) return;
    GameObject* root = GameObject::Create(kLaddersRootName);
    // Added before its ladders exist. That works because the batch in LoadMatch holds back its
    // waking until the whole tree is built.
    root->AddComponent<LaddersManager>();
    for (size_t i = 0; i < map.ladders.size(); ++i) {
        const auto& def = map.ladders[i];
        auto* ladder = Marker("Ladder " + std::to_string(i), def.position, root->GetTransform())->AddComponent<Ladder>();
        ladder->pos1 = def.lower;
        ladder->pos2 = def.upper;
    }
}

void MapSceneLoader::BuildViews(const MapDefinition& map) {
    // These settings are global, so the last map loaded decides the sky.
    auto& settings = engine::RenderSettings::Get();
    settings.skyTop = map.sky.top;
    settings.skyHorizon = map.sky.horizon;
    settings.ambientLight = map.sky.ambient;

    // Drawn below every other camera: it shows the map whenever no body's camera is there.
    GameObject* overview = GameObject::Create(kOverviewCameraName);
    overview->GetTransform()->SetPositionAndRotation(map.overviewCamera.position,
                                                     engine::math::Euler(map.overviewCamera.rotation));
    auto* camera = overview->AddComponent<engine::Camera>();
    camera->SetFieldOfView(map.overviewCamera.fieldOfView);
    camera->SetDepth(-100);

    GameObject* lights = GameObject::Create("Lights");
    // Goes to the first directional light in map order. With a point light, then two directional
    // ones, only "Light 1" casts shadows; reordering the lights in the file can move the shadows
    // to another one.
    bool shadowCaster = true;
    for (size_t i = 0; i < map.lights.size(); ++i) {
        const auto& def = map.lights[i];
        GameObject* go = GameObject::Create("Light " + std::to_string(i), lights->GetTransform());
        // Set for both kinds of light. The parser reads only the rotation for directional lights
        // and only the position and range for point lights, so the rest are the definition's
        // defaults.
        go->GetTransform()->SetPositionAndRotation(def.position, engine::math::Euler(def.rotation));
        auto* light = go->AddComponent<engine::Light>();
        bool directional = def.type == LightType::Directional;
        light->SetType(directional ? engine::LightType::Directional : engine::LightType::Point);
        light->SetColor(def.color);
        light->SetIntensity(def.intensity);
        light->SetRange(def.range);
        light->SetShadows(directional && shadowCaster);
        if (directional) shadowCaster = false;  // one sun casts shadows
    }
}

// The children follow the order of the path in the map. A map without a path still gets the root,
// with nothing below it.
void MapSceneLoader::BuildMenuCameraPath(const MapDefinition& map) {
    GameObject* root = GameObject::Create(kMenuCameraPathName);
    for (size_t i = 0; i < map.menuCameraPath.size(); ++i) {
        const auto& pose = map.menuCameraPath[i];
        GameObject* point = Marker("Point " + std::to_string(i), pose.position, root->GetTransform());
        point->GetTransform()->SetRotation(engine::math::Euler(pose.rotation));
    }
}

}  // namespace kestrel::world
