/*
 * Measures whether the match interface can be read: text sizes, the place of the bomb notice, and
 * the contrast of control pictures. The first two tests read sizes and rectangles from the live
 * scene. The last one composites texture pixels on the CPU with Over and AlphaAt, repeating the
 * layers of background, button face, halo and icon. Minimum counts at the end of the text and
 * picture tests keep them from passing when the scene holds nothing to check.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/ColorContrast.h"
#include "engine/core/Texture.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/draw/Image.h"
#include "engine/ui/draw/Sprite.h"
#include "engine/ui/text/Text.h"
#include "game/hud/controls/ControlsArt.h"
#include "game/hud/controls/IconHalo.h"
#include "tests/game/hud/PanelsMatch.h"

namespace kestrel::test {
namespace {

using engine::Color;

class HudLegibilityTest : public PanelsMatch {
protected:
    // Returns the first match, so a name looked up here should be unique in the scene. Null means
    // not found, and callers assert on it.
    engine::RectTransform* Named(const std::string& name) const {
        for (engine::RectTransform* r : engine->FindObjectsOfType<engine::RectTransform>(true))
            if (r->GetGameObject()->Name() == name) return r;
        return nullptr;
    }
};

TEST_F(HudLegibilityTest, NoTextOfTheMatchInterfaceIsUnderTwelveUnits) {
    int texts = 0;
    for (engine::Text* text : engine->FindObjectsOfType<engine::Text>(true)) {
        ++texts;
        std::string where = text->GetGameObject()->Name() + " \"" + text->GetText() + "\"";
        EXPECT_GE(text->FontSize(), 12) << where;
        // The effective size is checked only where there is text to draw; 11.99 instead of 12
        // leaves room for rounding.
        if (!text->GetText().empty()) {
            EXPECT_GE(text->EffectiveFontSize(), 11.99f) << where;
        }
    }
    EXPECT_GT(texts, 10);
}

// The feed's lines and the bomb notice, laid out on the narrowest and the widest phones.
TEST_F(HudLegibilityTest, TheBombNoticeNeverMeetsTheKillFeedOrTheCrosshair) {
    for (auto [w, h] : {std::pair{1024, 768}, {1334, 750}, {2340, 1080}, {2520, 1080}}) {
        engine::UiSystem::Get().SetScreenSize(w, h);
        // One step lets the layout follow the new screen size before the rectangles are read.
        engine->Step(1.f / 60);
        engine::RectTransform* feed = Named("KillsList");
        engine::RectTransform* notice = Named("BombInfo");
        ASSERT_NE(feed, nullptr);
        ASSERT_NE(notice, nullptr);
        engine::Rect a = feed->WorldRect(), b = notice->WorldRect();
        std::string size = std::to_string(w) + "x" + std::to_string(h);
        // With y growing upwards, the notice has to fit between the crosshair below and the feed
        // above. On the 750 high screen its lower edge must lie above 375 + 22.5 = 397.5.
        EXPECT_LE(b.yMax(), a.yMin()) << size << ": the notice reaches into the feed";
        // The crosshair's arms reach about 13 canvas units (3 % of the height) above the centre.
        EXPECT_GT(b.yMin(), h * 0.5f + h * 0.03f) << size << ": the notice covers the crosshair";
    }
}

// A picture's look over a background: the face, the halo and the picture composited in order.
Color Over(const Color& top, float alpha, const Color& under) {
    // The top colour's own alpha is replaced by 1, so an opaque background stays opaque and only
    // the `alpha` argument sets the mix. White at 0.25 over black gives a grey of 0.25.
    return Color::Lerp(under, {top.r, top.g, top.b, 1}, alpha);
}

// Pixels are rows of four bytes with alpha last. In a texture 4 wide, the pixel x 2, y 1 has its
// alpha at (1 * 4 + 2) * 4 + 3 = 27. The coordinates must lie inside the texture.
float AlphaAt(const engine::Sprite& sprite, int x, int y) {
    const engine::Texture& t = *sprite.GetTexture();
    return float(t.Pixels()[size_t(y * t.Width() + x) * 4 + 3]) / 255.f;
}

TEST_F(HudLegibilityTest, EveryControlPictureKeepsAnEdgeOnWhiteAndOnBlack) {
    int checked = 0;
    for (IconHaloView* view : engine->FindObjectsOfType<IconHaloView>(true)) {
        engine::Image* icon = view->icon.Get();
        engine::Image* halo = view->halo.Get();
        if (!icon || !icon->GetSprite()) continue;
        std::string name = icon->GetTransform()->Parent()->GetGameObject()->Name();
        ASSERT_NE(halo, nullptr) << name;
        ASSERT_NE(halo->GetSprite(), nullptr) << name;
        const engine::Sprite& picture = *icon->GetSprite();
        const engine::Texture& t = *picture.GetTexture();
        // White and black are the two extremes of what can lie behind a half-transparent button
        // face.
        for (Color background : {Color(1, 1, 1), Color(0, 0, 0)}) {
            // The picture's body against the ring just around it.
            double body[3] = {}, ring[3] = {};
            int bodyCount = 0, ringCount = 0;
            for (int y = 0; y < t.Height(); ++y)
                for (int x = 0; x < t.Width(); ++x) {
                    // The halo is read at the picture's coordinates, so its texture must be laid
                    // out with the same size.
                    float a = AlphaAt(picture, x, y), h = AlphaAt(*halo->GetSprite(), x, y);
                    Color face = Over(ControlsArt::kFace, ControlsArt::kFace.a, background);
                    Color c = Over(icon->GetColor(), icon->GetColor().a * a,
                                   Over(halo->GetColor(), halo->GetColor().a * h, face));
                    // Nearly opaque picture pixels form the body; pixels with a strong halo and
                    // almost no picture form the ring. Soft edge pixels in between belong to
                    // neither and would blur both averages.
                    double* sum = a > 0.9f ? body : (h > 0.9f && a < 0.05f ? ring : nullptr);
                    if (!sum) continue;
                    sum[0] += c.r, sum[1] += c.g, sum[2] += c.b;
                    (sum == body ? bodyCount : ringCount)++;
                }
            // Both counts are divisors below, so an empty body or ring stops the test here.
            ASSERT_GT(bodyCount, 0) << name;
            ASSERT_GT(ringCount, 0) << name;
            Color b(float(body[0] / bodyCount), float(body[1] / bodyCount), float(body[2] / bodyCount));
            Color r(float(ring[0] / ringCount), float(ring[1] / ringCount), float(ring[2] / ringCount));
            EXPECT_GE(engine::ContrastRatio(b, r), 3.f) << name << " on " << (background.r > 0.5f ? "white" : "black");
        }
        ++checked;
    }
    // Views without an icon or a sprite are skipped above, so this makes sure enough pictures were
    // really measured.
    EXPECT_GE(checked, 8);
}

}  // namespace
}  // namespace kestrel::test
