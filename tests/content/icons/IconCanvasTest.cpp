/*
 * Paints shapes onto canvases a few pixels wide and reads single pixels back, so the expected
 * values follow from simple area and blending sums. The later tests turn a canvas into a texture
 * or a sprite and check the bytes and settings that come out. Each test builds its own canvas, and
 * none shares state with another.
 */
#include <gtest/gtest.h>

#include "content/gen/icons/IconCanvas.h"
#include "engine/core/Texture.h"
#include "engine/ui/draw/Sprite.h"

namespace kestrel::test {
namespace {

using content::IconCanvas;
using content::Shape;
using engine::Color;

TEST(IconCanvas, EdgesAreAntiAliasedByCoverage) {
    IconCanvas canvas(8, 1);
    // The edge runs through the middle of pixel 4.
    canvas.Fill(Shape::Box({0, 0.5f}, {4.5f, 10}), Color(1, 1, 1, 1));
    // Box takes a centre and half extents, so this one ends at x = 4.5: pixel 3 is covered whole,
    // pixel 4 by half, pixel 5 not at all.
    EXPECT_FLOAT_EQ(canvas.At(3, 0).a, 1.f);
    EXPECT_NEAR(canvas.At(4, 0).a, 0.5f, 1e-4f);
    EXPECT_FLOAT_EQ(canvas.At(5, 0).a, 0.f);
}

TEST(IconCanvas, CompositesOverAndErases) {
    IconCanvas canvas(4, 4);
    Shape all = Shape::Box({2, 2}, {10, 10});
    canvas.Fill(all, Color(1, 0, 0, 1));
    canvas.Fill(all, Color(0, 0, 1, 0.5f));
    // Half-transparent blue over opaque red: 0.5 * 1 + 0.5 * 0 for blue, the same share left for
    // red, and alpha 0.5 + 1 * 0.5 = 1.
    Color mixed = canvas.At(1, 1);
    EXPECT_NEAR(mixed.r, 0.5f, 1e-4f);
    EXPECT_NEAR(mixed.b, 0.5f, 1e-4f);
    EXPECT_FLOAT_EQ(mixed.a, 1.f);
    // Reaches from -2 to 2 on both axes, so pixel (3, 3) must stay as it was.
    canvas.Erase(Shape::Box({0, 0}, {2, 2}));
    EXPECT_FLOAT_EQ(canvas.At(0, 0).a, 0.f);
    EXPECT_FLOAT_EQ(canvas.At(3, 3).a, 1.f);
}

TEST(IconCanvas, TextureKeepsStraightColourAndClearColour) {
    IconCanvas canvas(2, 1);
    canvas.Fill(Shape::Box({0.5f, 0.5f}, {0.5f, 0.5f}), Color(1, 1, 1, 0.5f));
    auto texture = canvas.ToTexture(Color(1, 1, 1, 0));
    // Four bytes per pixel. Alpha 0.5 * 255 = 127.5 is stored as 128.
    const auto& px = texture->Pixels();
    // Half-covered white stays white; untouched pixels keep the clear colour, fully transparent.
    EXPECT_EQ(std::vector<uint8_t>(px.begin(), px.begin() + 4), (std::vector<uint8_t>{255, 255, 255, 128}));
    EXPECT_EQ(std::vector<uint8_t>(px.begin() + 4, px.end()), (std::vector<uint8_t>{255, 255, 255, 0}));
    EXPECT_EQ(texture->wrap, engine::TextureWrap::Clamp);
}

TEST(IconCanvas, SpriteCoversTheWholePictureWithItsBorder) {
    IconCanvas canvas(16, 8);
    auto sprite = canvas.ToSprite(engine::Vector4(3));
    EXPECT_EQ(sprite->TextureRect(), engine::Rect(0, 0, 16, 8));
    EXPECT_EQ(sprite->Border(), engine::Vector4(3));
    // Squeezed middles would pick a blurred mip and show bands at the edges.
    EXPECT_FALSE(sprite->GetTexture()->mipmaps);
    EXPECT_TRUE(canvas.ToSprite()->GetTexture()->mipmaps);
}

}  // namespace
}  // namespace kestrel::test
