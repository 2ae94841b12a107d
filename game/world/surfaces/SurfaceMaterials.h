#pragma once

#include <memory>

#include "content/gen/textures/SurfacePattern.h"

namespace kestrel::engine {
class Material;
}

namespace kestrel::world {

// One shared material per surface pattern: its generated picture, laid on in world metres, so
// a long wall repeats bricks instead of stretching one. Made once and never changed.
class SurfaceMaterials {
public:
    static std::shared_ptr<engine::Material> For(content::SurfacePattern pattern);
};

}  // namespace kestrel::world
