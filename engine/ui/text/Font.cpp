/*
 * Measures characters and rasterises them through FreeType, falling back to other faces and
 * finally to a drawn box. MetricsOf settles once per character which face supplies it, and
 * measuring, kerning and drawing all build on that cached answer. GetGlyphImage then renders the
 * glyph at a pixel size into this font's atlas, even when a fallback face draws it. Cached images
 * are valid only for the atlas generation they were made in, and cached face numbers only for the
 * current fallback chain.
 */
#include "engine/ui/text/Font.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <unordered_map>
#include <vector>

#include "engine/ui/text/GlyphAtlas.h"

namespace kestrel::engine {

namespace {
// Both are negative because values from 0 up are positions in the fallback chain.
constexpr int kOwnFace = -1, kNoFace = -2;
}  // namespace

struct Font::Impl {
    struct Metrics {
        FT_UInt index = 0;
        float advance = 0;  // font units of this face
        int face = kOwnFace;  // or the fallback drawing it, or kNoFace: a box
    };

    FT_Library library = nullptr;
    FT_Face face = nullptr;
    std::string path;
    float unitsPerEm = 2048;
    std::unordered_map<char32_t, Metrics> metrics;
    std::unordered_map<uint64_t, GlyphImage> images;
    GlyphAtlas atlas;
    // The size last set on this face, to skip needless FreeType calls; 0 matches no request, as
    // those are clamped to at least 1, and so forces a new set.
    int currentPixelSize = 0;
    std::shared_ptr<FontFallbacks> fallbacks;

    // The face goes first, because closing the library also frees the faces it still holds. Either
    // may be null after a failed Load.
    ~Impl() {
        if (face) FT_Done_Face(face);
        if (library) FT_Done_FreeType(library);
    }

    const Metrics& MetricsOf(char32_t c) {
        auto it = metrics.find(c);
        if (it != metrics.end()) return it->second;
        Metrics m;
        m.index = FT_Get_Char_Index(face, c);
        // Index 0 is FreeType's answer for a character the face lacks. The characters excluded
        // here stay on this face with index 0, so GetGlyphImage draws neither a fallback nor a box
        // for them.
        if (m.index == 0 && c >= 0x20 && c != 0xa0 && c != 0x200b) m = FromFallback(c);
        if (m.face == kOwnFace && FT_Load_Glyph(face, m.index, FT_LOAD_NO_SCALE) == 0)
            m.advance = float(face->glyph->advance.x);
        // References into an unordered_map survive later insertions, so callers may keep this one
        // until SetFallbacks clears the map.
        return metrics.emplace(c, m).first->second;
    }

    Metrics FromFallback(char32_t c) {
        for (size_t k = 0; fallbacks && k < fallbacks->Count(); ++k) {
            Font* f = fallbacks->At(k);
            if (!f) continue;
            FT_Face other = f->impl->face;
            FT_UInt index = FT_Get_Char_Index(other, c);
            if (index == 0 || FT_Load_Glyph(other, index, FT_LOAD_NO_SCALE) != 0) continue;
            // Converted to this font's units, so that Advance can divide by one em size: 500 units
            // in a 1000-unit face become 1024 in a 2048-unit one.
            float advance = float(other->glyph->advance.x) * unitsPerEm / f->impl->unitsPerEm;
            f->impl->currentPixelSize = 0;  // the load above dropped its pixel size
            return {index, advance, int(k)};
        }
        return {0, unitsPerEm * 0.6f, kNoFace};
    }
};

namespace {

// The box drawn for a character no face has: an outline as tall as a capital.
std::vector<uint8_t> MissingGlyphBox(int pixelSize, int& width, int& height) {
    // At pixel size 28 this gives 12 by 19 with a line of 2; the lower limits keep a hole in the
    // box at tiny sizes.
    width = std::max(3, pixelSize * 45 / 100);
    height = std::max(4, pixelSize * 68 / 100);
    int line = std::max(1, pixelSize / 14);
    std::vector<uint8_t> px(size_t(width * height), 0);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (x < line || y < line || x >= width - line || y >= height - line) px[size_t(y * width + x)] = 255;
    return px;
}

}  // namespace

// Members are initialised in the order they are declared, so paths is filled before its size is
// read; p is already moved from by then.
FontFallbacks::FontFallbacks(std::vector<std::string> p)
    : paths(std::move(p)), fonts(paths.size()), tried(paths.size(), false) {}

Font* FontFallbacks::At(size_t k) {
    if (k >= paths.size()) return nullptr;
    if (!tried[k]) {
        // Set before loading, so a failed path keeps its null entry and isn't opened again.
        tried[k] = true;
        fonts[k] = Font::Load(paths[k]);
    }
    // The chain keeps ownership of the font.
    return fonts[k].get();
}

void Font::SetFallbacks(std::shared_ptr<FontFallbacks> chain) {
    impl->fallbacks = std::move(chain);
    // Metrics hold positions in the old chain and image keys are built from them, so both would
    // point at the wrong faces.
    impl->metrics.clear();
    impl->images.clear();
}

Font::Font(std::unique_ptr<Impl> i) : impl(std::move(i)) {}
Font::~Font() = default;

std::shared_ptr<Font> Font::Load(const std::string& path, std::string* error) {
    // Returning early is enough to clean up, since impl closes whatever FreeType had opened.
    auto fail = [&](const std::string& why) -> std::shared_ptr<Font> {
        if (error) *error = "cannot load font " + path + ": " + why;
        return nullptr;
    };
    auto impl = std::make_unique<Impl>();
    impl->path = path;
    if (FT_Init_FreeType(&impl->library) != 0) return fail("FreeType did not start");
    FT_Error e = FT_New_Face(impl->library, path.c_str(), 0, &impl->face);
    if (e == FT_Err_Cannot_Open_Resource) return fail("the file cannot be opened");
    if (e == FT_Err_Unknown_File_Format) return fail("not a font file");
    if (e != 0) return fail("broken font data (FreeType error " + std::to_string(e) + ")");
    if (!FT_IS_SCALABLE(impl->face)) return fail("not a scalable font");
    FT_Select_Charmap(impl->face, FT_ENCODING_UNICODE);
    impl->unitsPerEm = impl->face->units_per_EM > 0 ? float(impl->face->units_per_EM) : 2048.f;
    auto font = std::shared_ptr<Font>(new Font(std::move(impl)));
    font->name = font->FamilyName();
    return font;
}

const std::string& Font::Path() const { return impl->path; }

std::string Font::FamilyName() const {
    std::string n = impl->face->family_name ? impl->face->family_name : "";
    // Plain styles are left out of the name, so a "Bold" face reads as family plus " Bold" and a
    // "Regular" one as the family alone.
    if (impl->face->style_name && std::string(impl->face->style_name) != "Book" &&
        std::string(impl->face->style_name) != "Regular")
        n += std::string(" ") + impl->face->style_name;
    return n;
}

// The index test rules out characters that MetricsOf keeps on this face although it has no glyph
// for them.
bool Font::HasGlyph(char32_t c) const { return impl->MetricsOf(c).face != kNoFace && impl->MetricsOf(c).index != 0; }

float Font::Advance(char32_t c, float size) const { return impl->MetricsOf(c).advance * size / impl->unitsPerEm; }

float Font::Kerning(char32_t left, char32_t right, float size) const {
    if (!FT_HAS_KERNING(impl->face)) return 0.f;
    // Glyph indexes mean something only within their own face, so a pair with a fallback glyph or
    // a box gets no kerning.
    if (impl->MetricsOf(left).face != kOwnFace || impl->MetricsOf(right).face != kOwnFace) return 0.f;
    FT_Vector k{0, 0};
    if (FT_Get_Kerning(impl->face, impl->MetricsOf(left).index, impl->MetricsOf(right).index, FT_KERNING_UNSCALED, &k) != 0)
        return 0.f;
    return float(k.x) * size / impl->unitsPerEm;
}

float Font::LineHeight(float size) const { return float(impl->face->height) * size / impl->unitsPerEm; }
float Font::Ascender(float size) const { return float(impl->face->ascender) * size / impl->unitsPerEm; }
float Font::Descender(float size) const { return float(impl->face->descender) * size / impl->unitsPerEm; }

const Font::GlyphImage& Font::GetGlyphImage(char32_t c, int pixelSize) {
    pixelSize = std::clamp(pixelSize, 1, 512);
    const Impl::Metrics& m = impl->MetricsOf(c);
    // Packs the face from bit 48, the glyph index from bit 16 and the size, at most 512, below.
    // Adding 2 makes kNoFace 0, kOwnFace 1 and the first fallback 2. Missing characters all have
    // index 0, so they share one box per size.
    uint64_t key = (uint64_t(uint32_t(m.face + 2)) << 48) | (uint64_t(m.index) << 16) | uint64_t(pixelSize);
    auto it = impl->images.find(key);
    if (it != impl->images.end() && it->second.generation == impl->atlas.Generation()) return it->second;

    GlyphImage img;
    // When the atlas returns no slot, img keeps its default state and counts as empty.
    auto place = [&](int width, int height, const uint8_t* rows, int pitch, Vector2 offset) {
        if (auto slot = impl->atlas.Add(width, height, rows, pitch)) {
            img.atlasRect = Rect(float(slot->x), float(slot->y), float(slot->width), float(slot->height));
            img.offset = offset;
            img.empty = false;
        }
    };
    if (m.face == kNoFace) {
        int w = 0, h = 0;
        std::vector<uint8_t> box = MissingGlyphBox(pixelSize, w, h);
        place(w, h, box.data(), w, {float(std::max(1, pixelSize / 14)), 0.f});
    } else {
        // At cannot give null here: a position is stored only after its face has loaded, and a
        // change of chain clears the stored ones.
        Impl* owner = m.face == kOwnFace ? impl.get() : impl->fallbacks->At(size_t(m.face))->impl.get();
        if (owner->currentPixelSize != pixelSize) {
            FT_Set_Pixel_Sizes(owner->face, 0, FT_UInt(pixelSize));
            owner->currentPixelSize = pixelSize;
        }
        if (m.index != 0 && FT_Load_Glyph(owner->face, m.index, FT_LOAD_RENDER) == 0) {
            const FT_Bitmap& bm = owner->face->glyph->bitmap;
            if (bm.width > 0 && bm.rows > 0 && bm.pixel_mode == FT_PIXEL_MODE_GRAY) {
                const uint8_t* rows = bm.buffer;
                int pitch = bm.pitch;
                if (pitch < 0) rows += size_t(-pitch) * (bm.rows - 1);  // bottom-up bitmap: start at its top row
                // The lower edge is the top minus the row count: a top of 10 with 14 rows gives
                // -4, below the baseline.
                place(int(bm.width), int(bm.rows), rows, pitch,
                      {float(owner->face->glyph->bitmap_left),
                       float(owner->face->glyph->bitmap_top) - float(bm.rows)});
            }
        }
    }
    // A reset inside Add voids every older image; this one belongs to the new generation.
    img.generation = impl->atlas.Generation();
    // Empty results are cached too, and an entry from an older generation is overwritten in place.
    return impl->images[key] = img;
}

const std::shared_ptr<Texture>& Font::AtlasTexture() { return impl->atlas.GetTexture(); }
uint64_t Font::AtlasGeneration() const { return impl->atlas.Generation(); }
int Font::AtlasWidth() const { return impl->atlas.Width(); }
int Font::AtlasHeight() const { return impl->atlas.Height(); }

}  // namespace kestrel::engine
