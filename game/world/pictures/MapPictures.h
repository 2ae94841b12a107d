#pragma once

#include <memory>
#include <string>

namespace kestrel::engine {
class Resources;
class Texture;
}  // namespace kestrel::engine

namespace kestrel::world {

class MapLibrary;

// The menu's pictures of the maps ("images/menu/maps/dust_full", from each map's overview
// camera) and of the two modes ("images/menu/modes/classic", "…/gungame", a map of the mode seen
// from its menu camera), drawn when first asked for and kept by the resources.
class MapPictures {
public:
    static constexpr int kWidth = 480;
    static constexpr int kHeight = 270;

    // Whether anyone will look at the pictures: a run that draws nothing (headless) gets blank
    // ones of the same size, which cost no ray casting at start-up.
    enum class Seen { Yes, No };

    // Uses the game's own maps (MapLibrary::Shared()).
    static void Register(engine::Resources& resources, Seen seen = Seen::Yes);
    static void Register(engine::Resources& resources, const MapLibrary& library, Seen seen = Seen::Yes);

    // The picture at a resource path, or none when the path names no map or mode.
    static std::shared_ptr<engine::Texture> Draw(const MapLibrary& library, const std::string& path);
};

}  // namespace kestrel::world
