#pragma once

#include <memory>

#include "engine/core/GameObject.h"
#include "game/catalogue/MapDefinition.h"

namespace kestrel::engine {
class NavMesh;
}

namespace kestrel::world {

// Turns a map into scene objects in the active scene: the static geometry (one collider object
// per solid, tagged with its surface, and a few batched meshes to draw it), the markers in the
// hierarchy the match and the bots rely on, the navigation mesh, the overview camera, the lights,
// the sky and the menu camera path.
//
//   Map Geometry      static colliders, one object per solid, tagged "Concrete" / "Metal" / "Dirt"
//   Map Meshes        the batched meshes
//   Spawn Points      SpawnPoint objects in map order
//   Waypoints         BotsWaypointsManager
//     <point>         PatrolPoint, look spots as children
//     Bomb Sites      BombPlaceManager: BombMinA, BombMaxA, BombA, ..., then the site points
//   Ladders           LaddersManager, Ladder children
class MapSceneLoader {
public:
    static constexpr const char* kGeometryRootName = "Map Geometry";
    static constexpr const char* kMeshesRootName = "Map Meshes";
    static constexpr const char* kSpawnPointsRootName = "Spawn Points";
    static constexpr const char* kWaypointsRootName = "Waypoints";
    static constexpr const char* kBombSitesName = "Bomb Sites";
    static constexpr const char* kLaddersRootName = "Ladders";
    static constexpr const char* kOverviewCameraName = "Overview Camera";
    static constexpr const char* kMenuCameraPathName = "Menu Camera Path";

    // A playable map: everything above. Runs inside one awake batch, so every marker's creation
    // hook sees the whole tree. The navigation mesh is `navMesh`, or loaded through the cache in
    // ContentPaths::CacheDir(); a map whose mesh cannot be built loads without one (logged).
    static void LoadMatch(const MapDefinition& map, std::shared_ptr<engine::NavMesh> navMesh = nullptr);
    // The menu's backdrop: geometry, lights and the menu camera path, no match markers.
    static void LoadBackdrop(const MapDefinition& map);

private:
    static void BuildGeometry(const MapDefinition& map);
    static void BuildMeshes(const MapDefinition& map);
    static void BuildNavigation(const MapDefinition& map, std::shared_ptr<engine::NavMesh> navMesh);
    static void BuildSpawnPoints(const MapDefinition& map);
    static void BuildWaypoints(const MapDefinition& map);
    static void BuildLadders(const MapDefinition& map);
    static void BuildViews(const MapDefinition& map);
    static void BuildMenuCameraPath(const MapDefinition& map);
};

}  // namespace kestrel::world
