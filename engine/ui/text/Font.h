#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Resources.h"
#include "engine/core/Texture.h"
#include "engine/ui/Rect.h"

namespace kestrel::engine {

class Font;

// Faces tried in order for a character a font lacks (CJK, Arabic, Devanagari ...), each opened
// the first time a character needs it; a path that does not load is skipped for good.
class FontFallbacks {
public:
    explicit FontFallbacks(std::vector<std::string> paths);
    size_t Count() const { return paths.size(); }
    Font* At(size_t k);

private:
    std::vector<std::string> paths;
    std::vector<std::shared_ptr<Font>> fonts;
    std::vector<bool> tried;
};

// A TrueType face read through FreeType. Metrics scale linearly with the size (in canvas units),
// so text measures the same with or without a window; bitmaps are rasterised on demand at a
// pixel size into a shared glyph atlas (R8 coverage). One thread at a time: each engine loads its
// own (FontLibrary).
class Font : public Asset {
public:
    // A picture of one glyph at one pixel size.
    struct GlyphImage {
        Rect atlasRect;         // in atlas pixels, y counted in rows from the top
        Vector2 offset{0, 0};   // from the pen on the baseline to the bitmap's lower-left, pixels, +Y up
        bool empty = true;      // spaces draw nothing
        uint64_t generation = 0;
    };

    // None when the file is missing or is not a font; `error` then names the file and the cause.
    static std::shared_ptr<Font> Load(const std::string& path, std::string* error = nullptr);
    ~Font() override;
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    const std::string& Path() const;
    std::string FamilyName() const;
    // Whether this face or one of its fallbacks draws `c`. A character none has is still laid out
    // and drawn, as a hollow box.
    bool HasGlyph(char32_t c) const;
    void SetFallbacks(std::shared_ptr<FontFallbacks> chain);

    float Advance(char32_t c, float size) const;
    float Kerning(char32_t left, char32_t right, float size) const;
    // Distance between baselines, and the extent above (positive) and below (negative) the baseline.
    float LineHeight(float size) const;
    float Ascender(float size) const;
    float Descender(float size) const;

    const GlyphImage& GetGlyphImage(char32_t c, int pixelSize);
    // The atlas texture with every glyph made so far.
    const std::shared_ptr<Texture>& AtlasTexture();
    int AtlasWidth() const;
    // Changes when the atlas starts over; glyph images of an older generation are void.
    uint64_t AtlasGeneration() const;
    int AtlasHeight() const;

    // The face used for bold text of this family (none: this face).
    const std::shared_ptr<Font>& Bold() const { return bold; }
    void SetBold(std::shared_ptr<Font> f) { bold = std::move(f); }

private:
    struct Impl;
    explicit Font(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl;
    std::shared_ptr<Font> bold;
};

}  // namespace kestrel::engine
