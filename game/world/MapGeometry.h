#pragma once

#include <optional>

#include "game/catalogue/MapDefinition.h"
#include "game/world/SolidGeometry.h"

namespace kestrel::world {

// Questions about a map's static geometry as a whole: where the ground is, what is solid.
class MapGeometry {
public:
    explicit MapGeometry(const MapDefinition& map) : map(map) {}

    // Every solid's triangles in one mesh (navigation input, the content check).
    TriangleMesh StaticMesh() const;
    // The highest walkable top under (x, z) that a body at `point` could stand on: at most
    // `stepUp` above its feet. None over the void.
    std::optional<float> GroundBelow(const Vector3& point, float stepUp = 0.45f) const;
    bool InsideAnySolid(const Vector3& point) const;
    // Lowest and highest corner of all geometry.
    std::pair<Vector3, Vector3> Bounds() const;

private:
    const MapDefinition& map;
};

}  // namespace kestrel::world
