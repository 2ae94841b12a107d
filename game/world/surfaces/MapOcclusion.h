#pragma once

#include <vector>

#include "game/catalogue/MapDefinition.h"

namespace kestrel::world {

// How much of the open sky a point on a map surface sees, from the solids around it: 1 in the
// open, darker where boxes meet floors and walls. Baked into vertex colours when the map loads.
class MapOcclusion {
public:
    explicit MapOcclusion(const MapDefinition& map);

    // Light reaching `point` on a surface facing `normal`: 1 unoccluded, down to kFloor.
    float At(const Vector3& point, const Vector3& normal) const;
    // Whether `point` lies strictly inside a solid other than `except` (-1: any).
    bool Inside(const Vector3& point, int except = -1) const;

    static constexpr float kFloor = 0.45f;

private:
    struct Bucket {
        std::vector<int> solids;
    };
    const MapDefinition& map;
    std::vector<Vector3> lows, highs;  // world bounds per solid
    Vector3 origin{0.f};
    int columns = 1, rows = 1;
    std::vector<Bucket> buckets;  // solids by column of kCell metres
    static constexpr float kCell = 4.f;
};

}  // namespace kestrel::world
