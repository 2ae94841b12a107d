#pragma once

#include <memory>

#include "content/gen/textures/SurfacePattern.h"

namespace kestrel::engine {
class Texture;
}

namespace kestrel::content {

// Tileable greyscale-on-white pictures, one per pattern: the map's vertex colours tint them, so
// the mean stays near 0.9 and a surface keeps its authored colour. Deterministic (no random
// state), trilinear with mip maps, wrapping.
class SurfaceTextures {
public:
    static constexpr int kSize = 128;
    static std::shared_ptr<engine::Texture> Make(SurfacePattern pattern, int size = kSize);
};

}  // namespace kestrel::content
