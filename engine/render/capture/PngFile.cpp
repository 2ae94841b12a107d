/*
 * Moves pictures between memory and PNG files through the stb libraries, with four bytes per pixel
 * throughout. Failures come back as false or null with a message in error.
 */
#include "engine/render/capture/PngFile.h"

#include <cstring>
#include <filesystem>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-but-set-variable"
#include <stb/stb_image.h>
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

namespace kestrel::engine {

bool PngFile::Write(const std::string& path, const PixelImage& image, std::string& error) {
    // stb reads width * height * 4 bytes unchecked, so a short buffer must stop here. Widening to
    // size_t first keeps the product from overflowing int.
    if (image.width <= 0 || image.height <= 0 ||
        image.rgba.size() < size_t(image.width) * size_t(image.height) * 4) {
        error = "cannot write " + path + ": the picture is empty";
        return false;
    }
    std::error_code ec;
    auto parent = std::filesystem::path(path).parent_path();
    // A failure here is not final: the write below then fails, and its message prefers this cause
    // to errno.
    if (!parent.empty()) std::filesystem::create_directories(parent, ec);
    if (!stbi_write_png(path.c_str(), image.width, image.height, 4, image.rgba.data(), image.width * 4)) {
        error = "cannot write " + path + ": " + (ec ? ec.message() : std::string(std::strerror(errno)));
        return false;
    }
    return true;
}

bool PngFile::Read(const std::string& path, PixelImage& image, std::string& error) {
    int w = 0, h = 0, n = 0;
    // The final 4 asks for RGBA whatever the file holds; n receives the file's own channel count.
    // On failure image stays untouched.
    unsigned char* data = stbi_load(path.c_str(), &w, &h, &n, 4);
    if (!data) {
        error =
            "cannot read " + path + ": " + (stbi_failure_reason() ? stbi_failure_reason() : "unknown error");
        return false;
    }
    image.width = w;
    image.height = h;
    image.rgba.assign(data, data + size_t(w) * size_t(h) * 4);
    stbi_image_free(data);
    return true;
}

std::shared_ptr<Texture> PngFile::LoadTexture(const std::string& path, std::string& error) {
    PixelImage image;
    if (!Read(path, image, error)) return nullptr;
    auto texture = std::make_shared<Texture>(image.width, image.height, TextureFormat::RGBA8);
    texture->Pixels() = std::move(image.rgba);
    // The name is the bare file name: maps/tree.png gives tree.
    texture->name = std::filesystem::path(path).stem().string();
    texture->Apply();
    return texture;
}

}  // namespace kestrel::engine
