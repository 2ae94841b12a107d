#pragma once
// Pixels in memory, shared by the UI (sprites, glyph atlases) and the renderer, which uploads a
// texture again whenever its version changes.

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Resources.h"

namespace kestrel::engine {

enum class TextureFormat { RGBA8, RGB8, R8 };
enum class TextureFilter { Nearest, Bilinear, Trilinear };
enum class TextureWrap { Repeat, Clamp };

class Texture : public Asset {
public:
    Texture(int width, int height, TextureFormat format = TextureFormat::RGBA8);

    uint64_t Id() const { return id; }
    int Width() const { return width; }
    int Height() const { return height; }
    TextureFormat Format() const { return format; }
    int BytesPerPixel() const;
    // Bumped by Apply; the renderer re-uploads when it sees a new version.
    uint64_t Version() const { return version; }
    // A render texture is drawn into by a camera; its pixels live on the GPU.
    bool IsRenderTarget() const { return renderTarget; }

    std::vector<uint8_t>& Pixels() { return pixels; }
    const std::vector<uint8_t>& Pixels() const { return pixels; }
    void SetPixel(int x, int y, const Color& c);
    Color GetPixel(int x, int y) const;
    void Fill(const Color& c);
    void Apply() { ++version; }

    TextureFilter filter = TextureFilter::Bilinear;
    TextureWrap wrap = TextureWrap::Repeat;
    bool mipmaps = true;

    static std::shared_ptr<Texture> CreateRenderTarget(int width, int height);

private:
    static uint64_t NextId();
    uint64_t id;
    int width, height;
    TextureFormat format;
    uint64_t version = 1;
    bool renderTarget = false;
    std::vector<uint8_t> pixels;
};

}  // namespace kestrel::engine
