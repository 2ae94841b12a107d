#pragma once

#include <string>
#include <vector>

#include "game/catalogue/MapDefinition.h"

namespace kestrel::engine {
class NavMesh;
class Scene;
}

namespace kestrel::world {

// The rules a playable map must meet, as a list of findings (empty when the map is sound).
// Each finding names what is wrong and where ("spawn points: 4 CT points for Classic, needs 5").
class MapValidator {
public:
    static constexpr int kMinSpawnPointsPerTeam = 5;
    // Every point of a side is a body of the roster: more would crowd a match past what a phone
    // draws and simulates (the shipped maps have 5 or 6).
    static constexpr int kMaxSpawnPointsPerTeam = 8;
    static constexpr float kMinSpawnSpacing = 1.5f;
    static constexpr int kMinPatrolPoints = 12;
    static constexpr int kMinLookSpots = 2;
    static constexpr int kMaxLookSpots = 4;
    static constexpr float kOutOfBoundsHeight = -50;
    static constexpr float kHeadHeight = 1.8f;
    // Maps are 50 to 80 m a side; the margin allows for outer walls and catches stray solids.
    static constexpr float kMinSide = 45;
    static constexpr float kMaxSide = 85;
    // How far above or below a marker its floor may be.
    static constexpr float kGroundTolerance = 0.3f;

    static std::vector<std::string> Validate(const MapDefinition& map);
    // Validate(), and a map of the catalogue must offer the catalogue's mode for it: what the game
    // asks of a map before it lists it and what --check-content asks, one rule for both.
    static std::vector<std::string> ValidatePlayable(const MapDefinition& map);

    // Every spawn point reaches every patrol point and both bomb points on the navigation mesh.
    static std::vector<std::string> ValidatePaths(const MapDefinition& map, const engine::NavMesh& navMesh);
    // How far the end of a path may stop short of its goal.
    static constexpr float kPathEndTolerance = 1.0f;

    // Rules on a built map scene: the marker hierarchy the bots and the bomb sites rely on, and
    // every map collider tagged with a surface.
    static std::vector<std::string> ValidateScene(const engine::Scene& scene);
};

}  // namespace kestrel::world
