/*
 * Brings up the real menu scene for the tests and gives them ways to touch and read it. SetUp must
 * run before LoadMenu, which loads scene 0 and steps one second. Tap, AlphaOf and ClickableOf find
 * their object through Active, which returns the first match by name.
 */
#include "tests/game/menu/MenuSceneFixture.h"

#include <gtest/gtest.h>

#include "engine/ui/Canvas.h"
#include "engine/ui/events/EventSystem.h"
#include "game/match/LoadingManager.h"
#include "game/profile/PrefsManager.h"
#include "game/world/pictures/MapPictures.h"

namespace kestrel::test {

void MenuSceneFixture::SetUp() {
    MatchSceneTest::SetUp();
    engine::Canvas::SetScreenSize(1334, 750);
    // The map and mode pictures, as the game registers them at start-up.
    world::MapPictures::Register(engine->GetResources());
    LoadingManager::ScenesStack().clear();
}

void MenuSceneFixture::LoadMenu(bool policyAccepted) {
    // False leaves the stored answer as it is rather than clearing it, so an earlier acceptance
    // still counts.
    if (policyAccepted) PrefsManager::SetPolicyAccepted();
    engine->LoadSceneNow(0);
    StepSeconds(1.f);
}

engine::GameObject* MenuSceneFixture::Active(const std::string& name) const {
    for (auto* rect : engine->FindObjectsOfType<engine::RectTransform>(false))
        if (rect->GetGameObject()->Name() == name) return rect->GetGameObject();
    return nullptr;
}

void MenuSceneFixture::Tap(const std::string& name) {
    engine::GameObject* go = Active(name);
    // A fatal assertion returns from Tap alone; the calling test carries on.
    ASSERT_NE(go, nullptr) << name;
    engine::Vector2 centre = go->GetComponent<engine::RectTransform>()->WorldRect().Center();
    engine::EventSystem::Get().PointerDown(0, centre);
    engine::EventSystem::Get().PointerUp(0, centre);
}

// A missing object or group gives -1, which matches neither a hidden panel's 0 nor a shown one's
// 1.
float MenuSceneFixture::AlphaOf(const std::string& name) const {
    engine::GameObject* go = Active(name);
    auto* group = go ? go->GetComponent<engine::CanvasGroup>() : nullptr;
    return group ? group->Alpha() : -1.f;
}

bool MenuSceneFixture::ClickableOf(const std::string& name) const {
    engine::GameObject* go = Active(name);
    auto* group = go ? go->GetComponent<engine::CanvasGroup>() : nullptr;
    return group && group->BlocksRaycasts() && group->Interactable();
}

}  // namespace kestrel::test
