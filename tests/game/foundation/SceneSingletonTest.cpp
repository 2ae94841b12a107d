/*
 * Checks which instance a scene singleton hands out as components are added, duplicated, hidden,
 * destroyed or unloaded with their scene. Radar adds nothing of its own, so the behaviour seen
 * comes from SceneSingleton. The fixture loads an empty scene and registers a template that
 * carries a Radar, so duplicates can arise both from AddComponent and from Instantiate.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "game/foundation/SceneSingleton.h"
#include "tests/support/GameTest.h"

namespace kestrel {
namespace {

using engine::GameObject;
using engine::LogCapture;

class Radar : public SceneSingleton<Radar> {};

class SceneSingletonTest : public test::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        engine->RegisterScene(0, "scene", [](engine::Scene&) {});
        engine->LoadSceneNow(0);
        engine->GetResources().RegisterTemplate("radar",
                                                [](GameObject& root) { root.AddComponent<Radar>(); });
    }
};

TEST_F(SceneSingletonTest, FirstInstanceRegistersAndADuplicateRemovesOnlyItself) {
    LogCapture log;
    Radar* first = GameObject::Create("a")->AddComponent<Radar>();
    GameObject* second = GameObject::Create("b");
    Radar* duplicate = second->AddComponent<Radar>();

    EXPECT_EQ(Radar::get(), first);
    // The duplicate component is dead as soon as AddComponent returns, but its object lives on, so
    // other components on that object would be kept.
    EXPECT_FALSE(duplicate->IsAlive());
    EXPECT_TRUE(second->IsAlive());
    EXPECT_EQ(log.Count("PREVENT CREATING COMPONENT Radar"), 1);
}

TEST_F(SceneSingletonTest, DuplicateFromATemplateWhileTheFirstLives) {
    LogCapture log;
    Radar* first = GameObject::Create("a")->AddComponent<Radar>();
    GameObject* copy = engine::Instantiate("radar");

    EXPECT_EQ(copy->GetComponent<Radar>(), nullptr);
    EXPECT_EQ(Radar::get(), first);
    EXPECT_TRUE(log.Contains("PREVENT CREATING COMPONENT Radar"));
}

TEST_F(SceneSingletonTest, DestroyedInstanceYieldsNoneUntilTheNextRegisters) {
    GameObject* a = GameObject::Create("a");
    a->AddComponent<Radar>();
    engine::Destroy(a);
    EXPECT_EQ(Radar::get(), nullptr);

    // A replacement made in the same frame is not counted against the destroyed one.
    Radar* next = engine::Instantiate("radar")->GetComponent<Radar>();
    EXPECT_EQ(Radar::get(), next);
    StepFrames(1);
    // Checked again after a frame, so that finishing the old instance's destruction does not clear
    // the new registration.
    EXPECT_EQ(Radar::get(), next);
}

// The hidden Radar is added first and would win if it counted; the later one on an active object
// registers instead of being removed as a duplicate.
TEST_F(SceneSingletonTest, InstancesOnInactiveObjectsAreNotCounted) {
    GameObject* hidden = GameObject::Create("hidden");
    hidden->SetActive(false);
    hidden->AddComponent<Radar>();
    Radar* live = GameObject::Create("live")->AddComponent<Radar>();
    EXPECT_EQ(Radar::get(), live);
}

TEST_F(SceneSingletonTest, UnloadedSceneLeavesNoInstance) {
    GameObject::Create("a")->AddComponent<Radar>();
    // Loading the same scene again replaces its objects, and the old Radar must not stay
    // registered.
    engine->LoadSceneNow(0);
    EXPECT_EQ(Radar::get(), nullptr);
}

}  // namespace
}  // namespace kestrel
