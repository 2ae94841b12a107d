/*
 * Renders one weapon picture through a private engine and counts its visible pixels, once with a
 * device that draws nothing and once with one that draws. Both runs register the same resources,
 * so the device alone decides between a blank and a drawn picture. The blank must keep the drawn
 * size.
 */
#include <gtest/gtest.h>

#include "content/gen/icons/GeneratedIcons.h"
#include "content/gen/icons/IconStyle.h"
#include "engine/core/Engine.h"
#include "engine/core/Texture.h"
#include "engine/render/NullRenderDevice.h"
#include "engine/render/RenderService.h"
#include "engine/ui/draw/Sprite.h"
#include "game/scenes/UnseenWeaponPictures.h"
#include "tests/support/DrawingRenderDevice.h"

namespace kestrel {
namespace {

// How many pixels of the picture at `path` are not fully clear, for an engine with `device`.
int PaintedPixels(std::unique_ptr<engine::RenderDevice> device, const std::string& path, engine::Vector2* size) {
    engine::Engine engine;
    engine::Engine::Scope current(engine);
    engine.AddService(std::make_unique<engine::RenderService>(std::move(device)));
    UnseenWeaponPictures::RegisterIfNothingDraws(engine.GetResources());
    content::RegisterGeneratedIcons(engine.GetResources());
    auto sprite = engine.GetResources().Load<engine::Sprite>(path);
    // -1 means no sprite exists at the path and leaves `size` untouched, while 0 means a sprite
    // was found whose pixels are all clear.
    if (!sprite) return -1;
    *size = sprite->Size();
    const engine::Texture& t = *sprite->GetTexture();
    int painted = 0;
    for (int y = 0; y < t.Height(); ++y)
        for (int x = 0; x < t.Width(); ++x) painted += t.GetPixel(x, y).a > 0;
    return painted;
}

// A count above 100 shows that the drawing device really painted something, so the equal sizes
// compare a blank with a true picture.
TEST(UnseenWeaponPictures, AreBlanksOfTheDrawnSizeWhenNothingDraws) {
    engine::Vector2 unseen, seen;
    EXPECT_EQ(PaintedPixels(std::make_unique<engine::NullRenderDevice>(), "images/weapons/pistol1", &unseen), 0);
    EXPECT_GT(PaintedPixels(std::make_unique<test::DrawingRenderDevice>(), "images/weapons/pistol1", &seen), 100);
    EXPECT_EQ(unseen, seen);
    EXPECT_EQ(seen, engine::Vector2(content::IconStyle::kWeaponWidth, content::IconStyle::kWeaponHeight));
    EXPECT_EQ(PaintedPixels(std::make_unique<engine::NullRenderDevice>(), "images/weapons/nothing", &unseen), -1);
}

}  // namespace
}  // namespace kestrel
