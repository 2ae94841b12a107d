#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Texture.h"
#include "game/catalogue/MapDefinition.h"
#include "game/world/SolidGeometry.h"

namespace kestrel::world {

// Draws a map's picture on the CPU by casting a ray per pixel against its solids, lit by its sun
// with shadows and set against its sky: the menu's map previews need no GPU, so they are the same
// on every machine and in headless builds.
class MapPictureRenderer {
public:
    struct Hit {
        float distance = 0;
        Vector3 normal{0.f};
        int solid = -1;
    };

    explicit MapPictureRenderer(const MapDefinition& map);

    std::shared_ptr<engine::Texture> Render(const CameraPose& camera, int width, int height) const;
    // The nearest solid along a ray (`direction` normalised) within `maxDistance`.
    std::optional<Hit> Cast(const Vector3& origin, const Vector3& direction, float maxDistance) const;

private:
    struct Part {
        const Solid* solid;
        TriangleMesh triangles;  // in the solid's own frame
        float sinYaw, cosYaw;
        Vector3 worldMin, worldMax;  // bounds of the turned solid, for a quick miss
    };
    engine::Color Shade(const Vector3& origin, const Vector3& direction) const;

    const MapDefinition& map;
    std::vector<Part> parts;
    Vector3 toSun{0, 1, 0};
    engine::Color sunColor{1, 1, 1};
};

}  // namespace kestrel::world
