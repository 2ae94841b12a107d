/*
 * Checks the vertices, indices and commands that the UI produces for drawing. Most tests place
 * graphics on the fixture's canvas, fetch the result through Draw and compare it directly, or let
 * Measure reduce it to bounds, area and triangle count. Positions are in screen pixels with y
 * growing upwards, so a fill from the top lies at the larger y. The world label is the exception:
 * it builds its own mesh, without the canvas.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/draw/Mask.h"
#include "engine/ui/draw/RawImage.h"
#include "engine/ui/text/Text.h"
#include "engine/ui/WorldLabel.h"
#include "tests/engine/ui/UiTest.h"

using namespace kestrel::engine;
using kestrel::test::UiTest;

namespace {

// Totals over the triangles of a draw list.
struct Geometry {
    Rect bounds;
    float area = 0;
    int triangles = 0;
};

// Takes the indices three at a time and adds half the absolute cross product of two edges. Corners
// (0,0), (10,0), (0,10) give |10 * 10 - 0| * 0.5 = 50. Because of the absolute value the winding
// doesn't matter, and overlapping triangles count twice instead of cancelling out.
Geometry Measure(const UiDrawList& list) {
    Geometry g;
    // Without this, an empty list would turn the starting extremes below into inverted bounds.
    if (list.indices.empty()) return g;
    Vector2 lo{1e9f}, hi{-1e9f};
    for (size_t i = 0; i + 2 < list.indices.size(); i += 3) {
        Vector2 a = list.vertices[list.indices[i]].position, b = list.vertices[list.indices[i + 1]].position,
                c = list.vertices[list.indices[i + 2]].position;
        g.area += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
        for (Vector2 p : {a, b, c}) {
            lo = glm::min(lo, p);
            hi = glm::max(hi, p);
        }
        ++g.triangles;
    }
    g.bounds = Rect::MinMax(lo.x, lo.y, hi.x, hi.y);
    return g;
}

class DrawList : public UiTest {
protected:
    // Builds the lists afresh, so changes made to widgets since the last call show up. The result
    // refers to what BuildDrawLists handed out, so finish with one result before calling again.
    const UiDrawList& Draw() {
        const auto& lists = ui->BuildDrawLists();
        EXPECT_EQ(lists.size(), 1u);
        return lists.front();
    }
    Image* Filled(Image::FillMethod method, float amount, int origin = 0, bool clockwise = true) {
        Image* img = PlaceImage("bar", Root(), {100, 100}, {200, 100});
        img->SetType(Image::Type::Filled);
        img->SetFillMethod(method);
        img->SetFillAmount(amount);
        img->SetFillOrigin(origin);
        img->SetFillClockwise(clockwise);
        return img;
    }
};

TEST_F(DrawList, SimpleImageIsOneQuadAtItsScreenRectangle) {
    // This size gives the canvas a scale of 2: the left edge 10 lands at 20 and the top edge 20 +
    // 40 at 120.
    Canvas::SetScreenSize(1334, 750);
    Image* img = PlaceImage("img", Root(), {10, 20}, {30, 40});
    img->SetColor({1, 0, 0, 1});
    const UiDrawList& list = Draw();
    EXPECT_EQ(list.screenWidth, 1334);
    ASSERT_EQ(list.commands.size(), 1u);
    EXPECT_EQ(list.commands[0].texture, nullptr);
    Geometry g = Measure(list);
    EXPECT_EQ(g.triangles, 2);
    EXPECT_NEAR(g.bounds.x, 20, 1e-3f);  // scale 2
    EXPECT_NEAR(g.bounds.yMax(), 120, 1e-3f);
    EXPECT_EQ(list.vertices[0].color, (Color32{255, 0, 0, 255}));
}

// Bounds alone can't tell the radial cases apart: an eighth and a quarter from the bottom both
// span 100 x 50, but cover 2500 and 5000 square pixels. The eighth ends exactly at the lower-left
// corner, so the sweep follows the rectangle's proportions rather than true angles, which at 45
// degrees would meet the bottom edge half way to that corner.
struct FillCase {
    const char* name;
    Image::FillMethod method;
    float amount;
    // Its meaning depends on the method: 1 is the right edge for Horizontal and the top for
    // Vertical, while Radial360 has its top at 2.
    int origin;
    bool clockwise;
    Rect bounds;        // inside the image at (100, 100) sized 200 x 100
    float areaShare;    // of the whole rectangle
};

class Fill : public DrawList, public ::testing::WithParamInterface<FillCase> {};

TEST_P(Fill, CoversTheRightPartOfTheRectangle) {
    const FillCase& c = GetParam();
    Filled(c.method, c.amount, c.origin, c.clockwise);
    Geometry g = Measure(Draw());
    EXPECT_NEAR(g.area, c.areaShare * 200 * 100, 1.f);
    EXPECT_NEAR(g.bounds.x, c.bounds.x, 1e-2f);
    EXPECT_NEAR(g.bounds.y, c.bounds.y, 1e-2f);
    EXPECT_NEAR(g.bounds.width, c.bounds.width, 1e-2f);
    EXPECT_NEAR(g.bounds.height, c.bounds.height, 1e-2f);
}

// The expected numbers follow from the 200 x 100 image at (100, 100). A quarter from the right is
// 0.25 * 200 = 50 wide and starts at 300 - 50 = 250; 0.3 from the top is 30 high and starts at 200
// - 30 = 170. The lambda at the end puts each case's name into the test name.
INSTANTIATE_TEST_SUITE_P(
    Methods, Fill,
    ::testing::Values(
        FillCase{"horizontalHalf", Image::FillMethod::Horizontal, 0.5f, 0, true, {100, 100, 100, 100}, 0.5f},
        FillCase{"horizontalFromRight", Image::FillMethod::Horizontal, 0.25f, 1, true, {250, 100, 50, 100}, 0.25f},
        FillCase{"verticalFromTop", Image::FillMethod::Vertical, 0.3f, 1, true, {100, 170, 200, 30}, 0.3f},
        // From the bottom, clockwise: the lower-left quarter.
        FillCase{"radialQuarter", Image::FillMethod::Radial360, 0.25f, 0, true, {100, 100, 100, 50}, 0.25f},
        FillCase{"radialQuarterCounterClockwise", Image::FillMethod::Radial360, 0.25f, 0, false, {200, 100, 100, 50}, 0.25f},
        FillCase{"radialHalfFromTop", Image::FillMethod::Radial360, 0.5f, 2, true, {200, 100, 100, 100}, 0.5f},
        FillCase{"radialEighth", Image::FillMethod::Radial360, 0.125f, 0, true, {100, 100, 100, 50}, 0.125f},
        FillCase{"radialFull", Image::FillMethod::Radial360, 1.f, 0, true, {100, 100, 200, 100}, 1.f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DrawList, EmptyFillDrawsNothing) {
    Filled(Image::FillMethod::Radial360, 0.f);
    EXPECT_TRUE(Draw().Empty());
}

TEST_F(DrawList, GroupAlphaMultipliesVertexAlphaAndZeroDrawsNothing) {
    Image* img = PlaceImage("img", Root(), {0, 0}, {10, 10});
    img->SetColor({1, 1, 1, 0.5f});
    auto* group = img->GetGameObject()->AddComponent<CanvasGroup>();
    group->SetAlpha(0.5f);
    // Sits on the canvas object, so the alpha has to be gathered from groups further up as well as
    // from the image's own.
    auto* outer = canvas->GetGameObject()->AddComponent<CanvasGroup>();
    outer->SetAlpha(0.8f);
    const UiDrawList& list = Draw();
    ASSERT_FALSE(list.vertices.empty());
    EXPECT_EQ(list.vertices[0].color.a, 51);  // 0.5 * 0.5 * 0.8 * 255
    group->SetAlpha(0);
    EXPECT_TRUE(Draw().Empty());
}

TEST_F(DrawList, MaskClipsItsChildrenAndCanHideItsOwnGraphic) {
    Image* viewport = PlaceImage("viewport", Root(), {50, 60}, {100, 80});
    auto* mask = viewport->GetGameObject()->AddComponent<Mask>();
    // Larger than the viewport, so the clip can only come from the mask. It is stored as two
    // corners, not as a size: 50 + 100 = 150 and 60 + 80 = 140.
    Image* item = PlaceImage("item", viewport->GetTransform(), {0, 0}, {300, 300});
    auto tex = std::make_shared<Texture>(4, 4);
    item->SetSprite(Sprite::FromTexture(tex));  // a texture of its own: a command of its own
    const UiDrawList& list = Draw();
    ASSERT_EQ(list.commands.size(), 2u);
    EXPECT_FALSE(list.commands[0].clipEnabled);
    EXPECT_TRUE(list.commands[1].clipEnabled);
    EXPECT_EQ(list.commands[1].clip, (UiClipRect{50, 60, 150, 140}));
    // Only the viewport's own quad goes; the child's command stays.
    mask->SetShowMaskGraphic(false);
    EXPECT_EQ(Draw().commands.size(), 1u);
}

TEST_F(DrawList, GraphicsSharingATextureShareACommand) {
    // None of the images has a sprite, so all five can share one command: 5 quads of 6 indices
    // make 30.
    for (int i = 0; i < 5; ++i) PlaceImage("img" + std::to_string(i), Root(), {i * 20.f, 0}, {10, 10});
    const UiDrawList& list = Draw();
    ASSERT_EQ(list.commands.size(), 1u);
    EXPECT_EQ(list.commands[0].indexCount, 30u);
}

TEST_F(DrawList, SlicedSpriteKeepsItsCornersAtBorderSize) {
    auto tex = std::make_shared<Texture>(30, 30);
    // Borders of 10 on every side cut the 30 x 30 sprite into a 3 x 3 grid, hence nine quads.
    // Vertex 2 is the upper right of the first quad, so its u is 10 / 30.
    auto sprite = std::make_shared<Sprite>(tex, Rect(0, 0, 30, 30), Vector2(0.5f), 100.f, Vector4(10, 10, 10, 10));
    Image* img = PlaceImage("panel", Root(), {0, 0}, {200, 100});
    img->SetSprite(sprite);
    img->SetType(Image::Type::Sliced);
    const UiDrawList& list = Draw();
    EXPECT_EQ(list.indices.size(), 9u * 6u);
    // The first quad is the lower-left corner: 10 x 10 units, the sprite's corner texels.
    EXPECT_EQ(list.vertices[2].position, Vector2(10, 10));
    EXPECT_NEAR(list.vertices[2].uv.x, 1.f / 3.f, 1e-5f);
    EXPECT_NEAR(list.vertices[0].uv.y, 1.f, 1e-5f) << "the picture's bottom is the last texture row";
}

TEST_F(DrawList, RawImageFlipsStoredTexturesButNotRenderTargets) {
    RawImage* raw = Place("raw", Root(), {0, 0}, {10, 10})->GetGameObject()->AddComponent<RawImage>();
    raw->SetTexture(std::make_shared<Texture>(8, 8));
    EXPECT_EQ(Draw().vertices[0].uv, Vector2(0, 1));  // lower-left corner
    // Swapping the texture on the same widget must also renew its coordinates, since v is 1 at the
    // bottom for a stored texture and 0 for a render target.
    raw->SetTexture(Texture::CreateRenderTarget(8, 8));
    EXPECT_EQ(Draw().vertices[0].uv, Vector2(0, 0));
}

TEST_F(DrawList, TextBecomesGlyphQuadsOverTheCoverageAtlas) {
    Text* t = Place("label", Root(), {0, 0}, {300, 50})->GetGameObject()->AddComponent<Text>();
    // Mixes Latin with Cyrillic, whose letters take two bytes each in UTF-8. Five quads mean the
    // text is split by character; going by bytes would give eight.
    t->SetText("Hi Мир");
    const UiDrawList& list = Draw();
    ASSERT_EQ(list.commands.size(), 1u);
    const UiDrawCommand& cmd = list.commands[0];
    EXPECT_TRUE(cmd.alphaTexture);
    ASSERT_TRUE(cmd.texture);
    EXPECT_EQ(cmd.texture->Format(), TextureFormat::R8);
    EXPECT_EQ(cmd.indexCount, 5u * 6u);  // the space draws nothing
    Geometry g = Measure(list);
    EXPECT_LE(g.bounds.xMax(), t->PreferredWidth() + 2);
    EXPECT_GE(g.bounds.yMin(), 0 - 1e-3f);
}

TEST_F(DrawList, WorldLabelMeshIsCentredAndSizedInMetres) {
    GameObject* head = GameObject::Create("head");
    head->GetTransform()->SetPosition({1, 2, 3});
    auto* label = head->AddComponent<WorldLabel>();
    label->SetText("Bot");
    label->SetSize(0.5f);
    label->SetOffset({0, 0.3f, 0});
    EXPECT_EQ(label->WorldPosition(), Vector3(1, 2.3f, 3));
    UiDrawList mesh;
    // The mesh is built around the label's own origin: its centre is near x = 0 although the head
    // stands at x = 1. Three letters make three quads, or six triangles.
    label->BuildMesh(mesh);
    Geometry g = Measure(mesh);
    EXPECT_EQ(g.triangles, 6);
    EXPECT_NEAR(g.bounds.Center().x, 0, 0.05f);
    EXPECT_LT(g.bounds.height, 0.5f);
    EXPECT_GT(g.bounds.height, 0.2f);
}

}  // namespace
