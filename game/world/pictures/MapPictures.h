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

    // Uses the game's own maps (MapLibrary::Shared()).
    static void Register(engine::Resources& resources);
    static void Register(engine::Resources& resources, const MapLibrary& library);

    // The picture at a resource path, or none when the path names no map or mode.
    static std::shared_ptr<engine::Texture> Draw(const MapLibrary& library, const std::string& path);
};

}  // namespace kestrel::world
