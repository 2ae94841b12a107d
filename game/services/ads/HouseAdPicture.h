#pragma once

#include <memory>

namespace kestrel::engine {
class Texture;
}

namespace kestrel {

// The picture of a house ad, drawn by code: a sky, a low sun, three ridges of hills and a kestrel
// hovering over them, in one of a few palettes.
struct HouseAdPicture {
    static constexpr int kWidth = 640;
    static constexpr int kHeight = 360;
    static constexpr int kDesigns = 3;

    // `design` picks the palette (any number; it wraps).
    static std::shared_ptr<engine::Texture> Draw(int design);
};

}  // namespace kestrel
