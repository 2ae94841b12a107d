/*
 * Checks which views a single MatchHud::UpdateLevelText call reaches. Live views count whether
 * active or not, while views destroyed beforehand, or destroyed or created during the call, are
 * passed over. Probes count their own refreshes, and the tests compare those counts after each
 * call.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/foundation/views/MatchHudViews.h"
#include "tests/support/EngineTest.h"

namespace kestrel {
namespace {

using engine::GameObject;

// Counts its refreshes; optionally destroys another object or adds a view on its first one.
class LevelProbe : public engine::Component, public ILevelView {
public:
    void UpdateLevelText() override {
        ++refreshes;
        // Side effects belong to the first call only, so a second refresh neither destroys nor
        // adds anything more.
        if (refreshes > 1) return;
        if (destroyOnCall) engine::Destroy(destroyOnCall);
        if (addOnCall) GameObject::Create("late")->AddComponent<LevelProbe>();
    }
    int refreshes = 0;
    engine::Object* destroyOnCall = nullptr;
    bool addOnCall = false;
};

class MatchHudViewsTest : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine->RegisterScene(0, "scene", [](engine::Scene&) {});
        engine->LoadSceneNow(0);
    }
    LevelProbe* AddProbe(bool active = true) {
        GameObject* go = GameObject::Create("probe");
        go->SetActive(active);
        return go->AddComponent<LevelProbe>();
    }
    int ProbesReached() {
        int total = 0;
        for (LevelProbe* probe : engine->FindObjectsOfType<LevelProbe>(true)) total += probe->refreshes;
        return total;
    }
};

TEST_F(MatchHudViewsTest, ARefreshReachesEveryLiveViewInactiveOnesIncluded) {
    LevelProbe* shown = AddProbe();
    LevelProbe* hidden = AddProbe(false);
    LevelProbe* gone = AddProbe();
    engine::Destroy(gone->GetGameObject());
    MatchHud::UpdateLevelText();
    EXPECT_EQ(shown->refreshes, 1);
    EXPECT_EQ(hidden->refreshes, 1);
    EXPECT_EQ(gone->refreshes, 0);
}

TEST_F(MatchHudViewsTest, AViewDestroyedOrAddedDuringARefreshWaitsOutThatRefresh) {
    LevelProbe* first = AddProbe();
    LevelProbe* second = AddProbe();
    first->destroyOnCall = second->GetGameObject();
    first->addOnCall = true;
    MatchHud::UpdateLevelText();
    EXPECT_EQ(second->refreshes, 0);
    // First counts 1, while second and the late probe both stand at 0.
    EXPECT_EQ(ProbesReached(), 1);
    // The view added by the first refresh hears the next one.
    MatchHud::UpdateLevelText();
    // First has now been reached twice and the late probe once, 2 + 1 = 3; the destroyed second
    // adds nothing.
    EXPECT_EQ(ProbesReached(), 3);
}

TEST_F(MatchHudViewsTest, FreedViewsLeaveTheRegistry) {
    AddProbe();
    engine.reset();  // frees every object, views included
    // Called by hand because the engine was just freed: the fixture needs a new one, with its
    // scene loaded, before a probe can be added.
    SetUp();
    LevelProbe* fresh = AddProbe();
    MatchHud::UpdateLevelText();
    EXPECT_EQ(fresh->refreshes, 1);
}

}  // namespace
}  // namespace kestrel
