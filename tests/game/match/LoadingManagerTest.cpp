/*
 * Checks the loading overlay and the stack of visited maps that lies behind going back. LoadScene
 * and LoadPreviousScene start a timed sequence: the overlay fades in, its three fills run, the
 * scene changes, and the new scene's own overlay fades out. A LoadingManager lives and dies with
 * its scene while the static stack outlasts them all, so tests fetch the manager again after each
 * change.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/draw/Image.h"
#include "game/match/LoadingManager.h"
#include "tests/support/GameTest.h"

namespace kestrel {
namespace {

using engine::GameObject;

// Every scene of this test holds the overlay and a marker named after the scene.
void BuildOverlayScene(engine::Scene& scene) {
    GameObject* overlay = GameObject::Create("LoadingOverlay");
    overlay->AddComponent<engine::RectTransform>();
    overlay->AddComponent<engine::CanvasGroup>();
    auto* loading = overlay->AddComponent<LoadingManager>();
    // Pointers to the three members, so that the loop can assign each of them.
    engine::Ref<engine::Image>* fills[] = {&loading->fillOne, &loading->fillTwo, &loading->fillThree};
    for (auto* fill : fills) {
        GameObject* part = GameObject::Create("fill", overlay->GetTransform());
        part->AddComponent<engine::RectTransform>();
        *fill = part->AddComponent<engine::Image>();
    }
    GameObject::Create(scene.Name());
}

class LoadingManagerTest : public test::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        for (auto [index, name] :
             std::vector<std::pair<int, const char*>>{{0, "menu"}, {1, "result"}, {3, "dust"}, {11, "shop"}})
            engine->RegisterScene(index, name, BuildOverlayScene);
        // The stack is static and would otherwise carry entries over from an earlier test.
        LoadingManager::ScenesStack().clear();
        engine->LoadSceneNow(0);
        // Lets the first scene's overlay fade out, so that tests begin without it.
        StepSeconds(1);
    }
    // Looked up on each call, because a change of scene replaces the overlay.
    static engine::CanvasGroup* Overlay() { return LoadingManager::get()->canvasGroup.Get(); }
    // Asks for a change and lets it finish.
    void Change(void (*request)()) {
        // A plain function pointer, so the lambdas capture nothing and look up the current manager
        // when they run.
        request();
        // 1.3 seconds cover the fills and the change; the 0.6 after it cover the fade-out in the
        // new scene.
        StepSeconds(1.3f);
        StepSeconds(0.6f);
    }
    int Scene() const { return engine->ActiveSceneBuildIndex(); }
    static std::vector<Map> Stack() { return LoadingManager::ScenesStack(); }
};

TEST_F(LoadingManagerTest, StackFollowsAMatchAndTheShopBackToTheMenu) {
    Change([] { LoadingManager::get()->LoadScene(Map::Menu); });
    EXPECT_EQ(Stack(), std::vector<Map>{Map::Menu});
    Change([] { LoadingManager::get()->LoadScene(Map::Dust); });
    EXPECT_EQ(Scene(), 3);
    Change([] { LoadingManager::get()->LoadScene(Map::Result); });
    Change([] { LoadingManager::get()->LoadScene(Map::ShopMenu); });
    EXPECT_EQ(Scene(), 11);
    EXPECT_EQ(Stack(), (std::vector<Map>{Map::Menu, Map::Dust, Map::Result, Map::ShopMenu}));

    // Back from the shop finds the results below and goes to the menu instead.
    Change([] { LoadingManager::get()->LoadPreviousScene(); });
    EXPECT_EQ(Scene(), 0);
    // Going back removes the shop's entry only; the results stay on the stack although the menu is
    // open.
    EXPECT_EQ(Stack(), (std::vector<Map>{Map::Menu, Map::Dust, Map::Result}));

    // Loading the menu by request cuts the stack down to the menu alone.
    Change([] { LoadingManager::get()->LoadScene(Map::Menu); });
    EXPECT_EQ(Stack(), std::vector<Map>{Map::Menu});
}

TEST_F(LoadingManagerTest, BackWithAnEmptyStackLoadsTheMenu) {
    LoadingManager::ScenesStack() = {Map::ShopMenu};
    Change([] { LoadingManager::get()->LoadScene(Map::Dust); });
    // Emptied while the match map is open, so going back finds no entry to return to.
    LoadingManager::ScenesStack().clear();
    Change([] { LoadingManager::get()->LoadPreviousScene(); });
    EXPECT_EQ(Scene(), 0);
    EXPECT_TRUE(Stack().empty());
}

TEST_F(LoadingManagerTest, TheChangeStartsAfterTheLogoFillsAndTouchesAreCaughtMeanwhile) {
    LoadingManager* loading = LoadingManager::get();
    loading->LoadScene(Map::Dust);
    EXPECT_TRUE(Overlay()->BlocksRaycasts());
    // At 0.25 seconds the overlay is still fading in and no fill has begun; at 0.35 it is opaque.
    StepSeconds(0.25f);
    EXPECT_FLOAT_EQ(loading->fillOne->FillAmount(), 0.f);
    StepSeconds(0.1f);
    EXPECT_FLOAT_EQ(Overlay()->Alpha(), 1.f);
    StepSeconds(0.8f);  // 1.15 s
    EXPECT_EQ(Scene(), 0);
    EXPECT_FLOAT_EQ(loading->fillTwo->FillAmount(), 1.f);
    // At 1.15 seconds the third fill is still running, and the scene must not change before it is
    // done.
    EXPECT_LT(loading->fillThree->FillAmount(), 1.f);
    EXPECT_TRUE(Overlay()->BlocksRaycasts());
    StepSeconds(0.1f);
    EXPECT_EQ(Scene(), 3);
}

TEST_F(LoadingManagerTest, EverySceneOpensWithTheFullLogoFadingOut) {
    LoadingManager::get()->LoadScene(Map::Result);
    StepSeconds(1.2f);
    while (Scene() != 1) StepFrames(1);
    // Reads the new overlay early, before its fade-out has taken away more than a tenth.
    StepFrames(1);  // the overlay's first frame
    LoadingManager* loading = LoadingManager::get();
    EXPECT_GT(Overlay()->Alpha(), 0.9f);
    EXPECT_TRUE(Overlay()->BlocksRaycasts());
    EXPECT_FLOAT_EQ(loading->fillThree->FillAmount(), 1.f);
    StepSeconds(0.25f);
    EXPECT_GT(Overlay()->Alpha(), 0.f);
    EXPECT_LT(Overlay()->Alpha(), 1.f);
    // Touches stay blocked for as long as the overlay can be seen; only at full transparency are
    // they let through.
    EXPECT_TRUE(Overlay()->BlocksRaycasts());
    StepSeconds(0.3f);
    EXPECT_FLOAT_EQ(Overlay()->Alpha(), 0.f);
    EXPECT_FALSE(Overlay()->BlocksRaycasts());
}

TEST_F(LoadingManagerTest, RemovingAMapDropsOnlyItsFirstEntry) {
    // Of the two CaseOpen entries the first goes and the later one stays. Removing Dust, which is
    // not on the stack, changes nothing.
    LoadingManager::ScenesStack() = {Map::Menu, Map::CaseOpen, Map::ShopMenu, Map::CaseOpen};
    LoadingManager::RemoveMapFromStack(Map::CaseOpen);
    LoadingManager::RemoveMapFromStack(Map::Dust);
    EXPECT_EQ(Stack(), (std::vector<Map>{Map::Menu, Map::ShopMenu, Map::CaseOpen}));
}

}  // namespace
}  // namespace kestrel
