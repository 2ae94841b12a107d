#pragma once

#include <string>

#include "engine/core/GameObject.h"
#include "engine/input/InputEvent.h"
#include "engine/input/Key.h"
#include "engine/platform/Screen.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "game/combat/body/Character.h"
#include "game/combat/weapons/WeaponBehaviour.h"
#include "game/foundation/Util.h"
#include "game/hud/pause/Pause.h"
#include "game/match/LoadingManager.h"
#include "game/match/UiSpawner.h"
#include "tests/support/MatchSceneTest.h"

namespace kestrel::test {

// A real classic match with the real interface on a 667 x 375 screen (one pixel per canvas unit),
// played with the desktop's keys and mouse: events go through the input service as a window's
// would, so the cursor rules of the body and the interface are the ones under test.
class PauseFixture : public MatchSceneTest {
protected:
    static constexpr int kWidth = 667;
    static constexpr int kHeight = 375;

    void SetUp() override {
        MatchSceneTest::SetUp();
        engine::Screen::SetSize(kWidth, kHeight);
        engine::UiSystem::Get().SetScreenSize(kWidth, kHeight);
        StandingBots();
    }
    void TearDown() override {
        Character::SetDesktopInput(true);
        MatchSceneTest::TearDown();
    }

    // The match, once the loading overlay lets clicks through.
    // `clickedIn`: a desktop player who has already clicked into the view, so the life starts
    // captured; a fresh game starts free.
    void Start(bool clickedIn = true) {
        Character::SetCursorChoice(clickedIn);
        StartMatch(Team::CT);
        StepSeconds(LoadingManager::kFadeOut + 0.1f);
        ASSERT_NE(Player(), nullptr);
    }

    void Key(int key) {
        input->HandleEvent({.type = engine::InputEventType::KeyDown, .key = key});
        input->HandleEvent({.type = engine::InputEventType::KeyUp, .key = key});
        StepFrames(1);
    }
    void HoldKey(int key, bool down) {
        input->HandleEvent(
            {.type = down ? engine::InputEventType::KeyDown : engine::InputEventType::KeyUp, .key = key});
    }
    // A left click at a point in screen pixels (bottom-left origin); the window speaks top-left.
    void ClickAt(engine::Vector2 pixel) {
        for (auto type : {engine::InputEventType::MouseButtonDown, engine::InputEventType::MouseButtonUp})
            input->HandleEvent({.type = type,
                                .x = pixel.x,
                                .y = kHeight - pixel.y,
                                .button = engine::InputEvent::kLeftButton});
        StepFrames(1);
    }
    void Click(engine::GameObject* target) {
        ASSERT_NE(target, nullptr);
        ClickAt(target->GetComponent<engine::RectTransform>()->WorldRect().Center());
    }

    // The first live object of that name in the interface.
    engine::GameObject* Ui(const std::string& name) const {
        return FindIn(UiSpawner::get()->GetGameObject(), name);
    }
    static engine::GameObject* FindIn(engine::GameObject* root, const std::string& name) {
        if (!root || !root->IsAlive() || !root->ActiveInHierarchy()) return nullptr;
        if (root->Name() == name) return root;
        for (engine::Transform* child : Util::GetAllChild(root->GetTransform()))
            if (engine::GameObject* found = FindIn(child->GetGameObject(), name)) return found;
        return nullptr;
    }

    int Ammo() const {
        WeaponBehaviour* weapon = Player()->GetEquippedWeapon();
        return weapon ? weapon->GetAmmunitionCurrent() : -1;
    }
    bool Captured() const { return Player()->IsCursorLocked() && input->CursorLocked(); }
};

}  // namespace kestrel::test
