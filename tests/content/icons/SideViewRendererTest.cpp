#include <gtest/gtest.h>

#include "content/gen/icons/IconCanvas.h"
#include "content/gen/icons/weapons/SideViewRenderer.h"
#include "engine/render/mesh/Mesh.h"
#include "engine/render/mesh/MeshBuilder.h"

namespace kestrel::test {
namespace {

using content::IconCanvas;
using content::SideViewRenderer;
using engine::Color;
using engine::MeshBuilder;
using engine::Vector3;

constexpr Color kOutline{1, 1, 1, 1};

TEST(SideViewRenderer, FitsTheSideOfABoxInsideTheMargin) {
    SideViewRenderer view;
    // Long along Z (to the right), short in Y: fitted by its length.
    view.Add(*MeshBuilder::Box(Vector3(0.1f, 0.1f, 0.4f)), Vector3(0.f), {Color(1, 0, 0)});
    IconCanvas canvas(100, 50);
    view.Draw(canvas, 10, kOutline, 2);
    EXPECT_GT(canvas.At(50, 25).r, 0.3f);
    EXPECT_LT(canvas.At(50, 25).g, 0.05f);
    EXPECT_FLOAT_EQ(canvas.At(11, 25).a, 1.f);   // inside the left edge at x = 10
    EXPECT_EQ(canvas.At(9, 25), kOutline);       // the outline just outside it
    EXPECT_FLOAT_EQ(canvas.At(6, 25).a, 0.f);    // nothing beyond the outline
    EXPECT_FLOAT_EQ(canvas.At(50, 10).a, 0.f);   // the box is 20 px tall, centred
    EXPECT_GT(canvas.At(50, 16).a, 0.5f);
}

TEST(SideViewRenderer, NearerPartsHideFartherOnesInAnyOrder) {
    auto mesh = MeshBuilder::Box(Vector3(0.1f));
    const Color nearColor(0, 1, 0), farColor(1, 0, 0);
    for (bool nearFirst : {true, false}) {
        SideViewRenderer view;
        // The viewer looks from +X.
        if (nearFirst) view.Add(*mesh, Vector3(0.2f, 0, 0), {nearColor});
        view.Add(*mesh, Vector3(0, 0, 0), {farColor});
        if (!nearFirst) view.Add(*mesh, Vector3(0.2f, 0, 0), {nearColor});
        IconCanvas canvas(40, 40);
        view.Draw(canvas, 4, kOutline, 1);
        Color centre = canvas.At(20, 20);
        EXPECT_GT(centre.g, 0.3f) << nearFirst;
        EXPECT_LT(centre.r, 0.05f) << nearFirst;
    }
}

TEST(SideViewRenderer, NothingAddedDrawsNothing) {
    SideViewRenderer view;
    IconCanvas canvas(8, 8);
    view.Draw(canvas, 1, kOutline, 1);
    EXPECT_TRUE(view.Empty());
    EXPECT_FLOAT_EQ(canvas.At(4, 4).a, 0.f);
}

}  // namespace
}  // namespace kestrel::test
