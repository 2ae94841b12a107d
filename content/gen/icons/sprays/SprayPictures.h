#pragma once
// The spray pictures: seamless patterns (a spray is tiled over a weapon detail), each drawn from
// its design when first asked for. The designs are listed once, here; the spray records under
// content/skins/sprays price them.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace kestrel::engine {
class Texture;
}

namespace kestrel::content {

enum class SprayPattern {
    Stripes, Checks, Dots, Waves, Hexagons, Camo, Chevrons, Bands,
    Weave, Tiger, Triangles, Crosses, Scales, Flames, Rings, Circuit
};

struct SprayDesign {
    std::string id;
    SprayPattern pattern = SprayPattern::Stripes;
    engine::Color base, ink, accent;
    // Repeats of the pattern across the picture (an integer, so the picture tiles).
    int repeats = 4;
};

class SprayPictures {
public:
    // Pictures are square, this many pixels a side.
    static constexpr int kSize = 128;
    static constexpr const char* kFolder = "skins/images/";

    // Every design, in a fixed order.
    static const std::vector<SprayDesign>& Designs();
    static const SprayDesign* Find(std::string_view id);
    // A freshly drawn picture, or none for an id without a design.
    static std::shared_ptr<engine::Texture> Draw(std::string_view id);
    static std::shared_ptr<engine::Texture> Draw(const SprayDesign& design);
};

}  // namespace kestrel::content
