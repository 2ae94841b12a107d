#pragma once

#include <memory>
#include <string>

#include "engine/core/Texture.h"
#include "engine/render/RenderTypes.h"

namespace kestrel::engine {

// PNG files of RGBA pictures (screenshots, generated pictures).
struct PngFile {
    // False with a message naming the file when it cannot be written.
    static bool Write(const std::string& path, const PixelImage& image, std::string& error);
    // False with a message naming the file when it is missing or not a picture.
    static bool Read(const std::string& path, PixelImage& image, std::string& error);
    // An RGBA texture of the picture, rows top to bottom; none with a message naming the file.
    static std::shared_ptr<Texture> LoadTexture(const std::string& path, std::string& error);
};

}  // namespace kestrel::engine
