/*
 * Checks how renderers share materials until one is painted, how named slots relate to the main
 * texture and colour, and how quality levels are ordered and clamped. The first test takes one
 * slot through its life: shared by two renderers, copied by GetMaterial, written through that
 * copy, then given a shared material again.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/mesh/MeshRenderer.h"
#include "engine/render/QualitySettings.h"
#include "tests/support/EngineTest.h"

namespace kestrel::test {
namespace {

using namespace engine;

class MaterialTest : public EngineTest {};

TEST_F(MaterialTest, PaintingOneRenderersSlotLeavesTheOthersAlone) {
    auto body = std::make_shared<Material>(Color(0.5f, 0.5f, 0.5f, 1));
    auto detail = std::make_shared<Material>(Color(0.2f, 0.2f, 0.2f, 1));
    auto make = [&](const char* name) {
        auto* r = GameObject::Create(name)->AddComponent<MeshRenderer>();
        r->SetSharedMaterials({body, detail});
        return r;
    };
    MeshRenderer* a = make("Gun A");
    MeshRenderer* b = make("Gun B");
    auto spray = std::make_shared<Texture>(4, 4);
    // Asking for slot 1 gives this renderer a copy of detail in place of the shared one. The
    // writes below go through that copy, so b and detail must stay as they were.
    Material* painted = a->GetMaterial(1);
    painted->SetMainTexture(spray);
    painted->SetMainTextureOffset({0.3f, 0.3f});
    painted->SetMainTextureScale({2 - 0.5f, 2 - 0.5f});
    painted->SetColor({1, 0, 0, 1});

    EXPECT_EQ(a->GetMaterial(1), painted) << "the copy is made once";
    EXPECT_EQ(a->SharedMaterials()[0], body) << "other slots stay shared";
    EXPECT_EQ(b->SharedMaterials()[1], detail);
    EXPECT_EQ(detail->MainTexture(), nullptr);
    EXPECT_EQ(detail->GetColor(), Color(0.2f, 0.2f, 0.2f, 1));
    EXPECT_NE(painted->Id(), detail->Id());
    EXPECT_EQ(a->GetMaterial(7), nullptr);

    // Kept before the slot is replaced, so the later comparison need not read through painted once
    // its slot holds something else.
    uint64_t paintedId = painted->Id();
    a->SetSharedMaterial(detail, 1);
    EXPECT_EQ(a->SharedMaterials()[1], detail);
    EXPECT_NE(a->GetMaterial(1)->Id(), paintedId) << "a new shared material is copied afresh";
    EXPECT_EQ(a->GetMaterial(1)->MainTexture(), nullptr);
}

TEST_F(MaterialTest, NamedSlotsAndTheMainTextureAreOne) {
    Material m;
    auto t = std::make_shared<Texture>(2, 2);
    m.SetTexture("_MainTex", t);
    EXPECT_EQ(m.MainTexture(), t);
    m.SetTexture("_SpecGlossMap", t);
    EXPECT_TRUE(m.HasTexture("_SpecGlossMap"));
    EXPECT_FALSE(m.HasTexture("_BumpMap"));
    m.SetColor("_Color", {0, 1, 0, 1});
    EXPECT_EQ(m.GetColor(), Color(0, 1, 0, 1));
    auto copy = m.Clone();
    // Clearing a slot on the clone must leave m's slot filled, so the two cannot share one slot
    // table.
    copy->SetTexture("_SpecGlossMap", nullptr);
    EXPECT_TRUE(m.HasTexture("_SpecGlossMap"));
}

TEST(QualitySettingsTest, SixLevelsFromFastestToBest) {
    const auto& levels = QualitySettings::Levels();
    ASSERT_EQ(levels.size(), 6u);
    EXPECT_LT(levels[0].resolutionScale, levels[5].resolutionScale);
    EXPECT_FALSE(levels[0].shadows);
    EXPECT_TRUE(levels[5].shadows);
    EXPECT_LE(levels[0].particleScale, levels[5].particleScale);
    Engine engine;  // the level is the engine's
    EXPECT_EQ(QualitySettings::GetLevel(), 3);
    // Levels past either end are clamped: with six levels, 99 becomes 5 and -1 becomes 0.
    QualitySettings::SetLevel(99);
    EXPECT_EQ(QualitySettings::GetLevel(), 5);
    QualitySettings::SetLevel(-1);
    EXPECT_EQ(QualitySettings::GetLevel(), 0);
}

}  // namespace
}  // namespace kestrel::test
