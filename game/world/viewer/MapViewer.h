#pragma once

#include <string_view>

namespace kestrel::engine {
class Scene;
}

namespace kestrel::world {

struct MapDefinition;

// The scene of `kestrel --view-map ID`: the map as the menu shows it, its markers drawn, and a
// free-flying camera starting at the overview camera.
class MapViewer {
public:
    static constexpr const char* kCameraName = "Viewer Camera";

    // False (with one error line) when the map is missing or broken.
    static bool Populate(engine::Scene& scene, std::string_view mapId);
    static void Build(const MapDefinition& map);
};

}  // namespace kestrel::world
