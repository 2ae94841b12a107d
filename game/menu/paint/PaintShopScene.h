#pragma once

namespace kestrel {

// The paint shop scene: the weapon list, the turning 3D preview with its details, the spray
// chooser and the confirm panel with position and size.
class PaintShopScene {
public:
    static void Build();
};

}  // namespace kestrel
