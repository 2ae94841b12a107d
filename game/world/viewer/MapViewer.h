#pragma once

#include <string_view>

namespace kestrel::engine {
class Scene;
}

namespace kestrel::world {

struct MapDefinition;

// The scene of `kestrel --view-map ID`: the map as the menu shows it, its markers drawn, a
// free-flying camera starting at the overview camera, and a legend of the markers' colours.
class MapViewer {
public:
    static constexpr const char* kCameraName = "Viewer Camera";
    static constexpr const char* kLegendName = "Marker Legend";

    // False (with one error line) when the map is missing or broken.
    static bool Populate(engine::Scene& scene, std::string_view mapId);
    static void Build(const MapDefinition& map);

private:
    static void BuildLegend();
};

}  // namespace kestrel::world
