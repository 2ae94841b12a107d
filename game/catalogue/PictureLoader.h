#pragma once

#include <memory>
#include <string_view>

namespace kestrel::engine {
class Sprite;
}

namespace kestrel {

// Pictures of the game's resources by path, whether registered as a sprite or as a texture.
class PictureLoader {
public:
    // None (with the resources' error line) when nothing is at `path`.
    static std::shared_ptr<engine::Sprite> Load(std::string_view path);
};

}  // namespace kestrel
