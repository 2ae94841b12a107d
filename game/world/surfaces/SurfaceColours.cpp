/*
 * Sums the area of each colour over the triangles of all solids, with floors and walls in separate
 * tallies, and reduces each tally to its dominant colours, largest first. Whether a face is hidden
 * by another solid plays no part.
 */
#include "game/world/surfaces/SurfaceColours.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "game/world/SolidGeometry.h"

namespace kestrel::world {

namespace {

struct Tally {
    std::vector<std::pair<Color, float>> areas;
    float total = 0;
    void Add(const Color& c, float area) {
        total += area;
        // Alpha is dropped, so colours that differ only in it count as one.
        Color opaque{c.r, c.g, c.b, 1};
        for (auto& [colour, a] : areas)
            if (colour == opaque) {
                a += area;
                return;
            }
        areas.emplace_back(opaque, area);
    }
    std::vector<Color> Dominant() {
        std::sort(areas.begin(), areas.end(), [](const auto& x, const auto& y) { return x.second > y.second; });
        std::vector<Color> out;
        // Of areas 60, 35 and 5 the last is under a tenth of 100 and falls out. An empty tally
        // gives an empty list.
        for (size_t i = 0; i < areas.size(); ++i)
            if (i == 0 || areas[i].second >= DominantColours::kShare * total) out.push_back(areas[i].first);
        return out;
    }
};

}  // namespace

DominantColours DominantColours::Of(const MapDefinition& map) {
    Tally floors, walls;
    for (const Solid& s : map.geometry) {
        TriangleMesh mesh = SolidGeometry(s).Triangles();
        for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
            const Vector3 &a = mesh.vertices[mesh.indices[i]], &b = mesh.vertices[mesh.indices[i + 1]],
                          &c = mesh.vertices[mesh.indices[i + 2]];
            Vector3 cross = glm::cross(b - a, c - a);
            float area = glm::length(cross) * 0.5f;
            // Triangles without area have no direction and would divide by zero below.
            if (area <= 0) continue;
            // The cross product is twice the area long, so this is the height of the unit normal.
            // Above 0.7 a face leans less than about 45 degrees from level; undersides and slopes
            // in between count as neither kind.
            float up = cross.y / (area * 2);
            if (up > 0.7f)
                floors.Add(s.color, area);
            else if (std::fabs(up) < 0.3f)
                walls.Add(s.color, area);
        }
    }
    return {floors.Dominant(), walls.Dominant()};
}

}  // namespace kestrel::world
