/*
 * Checks that packed glyph bitmaps stay intact and apart while their texture grows, that the atlas
 * starts again once it cannot grow, and that font metrics have the expected signs and scale.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Engine.h"
#include "engine/ui/text/FontLibrary.h"
#include "engine/ui/text/GlyphAtlas.h"
#include "engine/ui/text/Font.h"

using namespace kestrel::engine;

namespace {

// A w x h bitmap filled with one value.
std::vector<uint8_t> Bitmap(int w, int h, uint8_t value) { return std::vector<uint8_t>(size_t(w) * h, value); }

TEST(GlyphAtlas, GrowsKeepingEveryGlyphItHasAlready) {
    GlyphAtlas atlas(32, 256);
    std::vector<GlyphAtlas::Slot> slots;
    auto firstTexture = atlas.GetTexture();
    for (int i = 0; i < 60; ++i) {
        // Each glyph gets its own nonzero fill, 1 to 60, so a pixel read back later shows which
        // glyph owns it.
        auto bm = Bitmap(12, 12, uint8_t(i + 1));
        auto slot = atlas.Add(12, 12, bm.data(), 12);
        ASSERT_TRUE(slot);
        slots.push_back(*slot);
    }
    auto texture = atlas.GetTexture();
    EXPECT_NE(texture, firstTexture) << "a larger texture replaces the full one";
    EXPECT_GT(texture->Width() * texture->Height(), 32 * 32);
    // Sixty 12 x 12 glyphs need 8640 pixels against 1024 at the start, yet growing leaves the
    // generation at 0, so the slots stored above still hold.
    EXPECT_EQ(atlas.Generation(), 0u);
    for (int i = 0; i < 60; ++i) {
        const auto& s = slots[i];
        EXPECT_EQ(texture->Pixels()[size_t(s.y) * texture->Width() + s.x], uint8_t(i + 1)) << i;
        EXPECT_EQ(texture->Pixels()[size_t(s.y + 11) * texture->Width() + s.x + 11], uint8_t(i + 1)) << i;
        for (int j = 0; j < i; ++j) {
            const auto& o = slots[j];
            bool apart = s.x >= o.x + o.width || o.x >= s.x + s.width || s.y >= o.y + o.height || o.y >= s.y + s.height;
            ASSERT_TRUE(apart) << i << " overlaps " << j;
        }
    }
}

TEST(GlyphAtlas, StartsOverWhenFullAtTheLargestSize) {
    GlyphAtlas atlas(64, 64);
    auto bm = Bitmap(30, 30, 7);
    // Two 30-pixel glyphs fit along each 64-pixel side, so four fill the atlas and the fifth has
    // no room.
    for (int i = 0; i < 4; ++i) ASSERT_TRUE(atlas.Add(30, 30, bm.data(), 30));
    auto before = atlas.GetTexture();
    ASSERT_TRUE(atlas.Add(30, 30, bm.data(), 30));
    EXPECT_EQ(atlas.Generation(), 1u);
    EXPECT_NE(atlas.GetTexture(), before);
    EXPECT_EQ(before->Pixels()[0], 7) << "a texture handed out before keeps its pixels";
    EXPECT_FALSE(atlas.Add(100, 10, bm.data(), 100)) << "wider than the largest texture";
}

TEST(FontMetrics, KerningPullsPairsTogether) {
    Engine engine;  // fonts are loaded per engine
    auto font = FontLibrary::Default();
    ASSERT_TRUE(font);
    EXPECT_LT(font->Kerning(U'A', U'V', 20), 0.f);
    // Advance is linear in font size, so size 40 gives twice the advance of size 20.
    EXPECT_NEAR(font->Advance(U'M', 40), 2 * font->Advance(U'M', 20), 1e-4f);
    EXPECT_GT(font->Ascender(20), 0.f);
    EXPECT_LT(font->Descender(20), 0.f);
}

}  // namespace
